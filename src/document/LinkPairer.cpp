/*
 * Turns links between ports into pairs of link elements that share a reference, and back again.
 * While the pairer exists the structure's Pairing points to it, and items call SaveLink or
 * LoadLink for their ports as they are written or read. The end met first is parked, in
 * FWrittenOnce or FReadOnce, until its other end takes it out.
 */
#include "document/LinkPairer.h"

#include "document/StructureFile.h"
#include "framework/Structure.h"
#include "xml/Attributes.h"

TLinkPairer::TLinkPairer(TStructure& structure) : FStructure(structure) {
    FStructure.Pairing = this;
}

TLinkPairer::~TLinkPairer() {
    // Items call through Pairing whenever it is set, so it must not outlive the pairer.
    FStructure.Pairing = nullptr;
}

void TLinkPairer::SaveLink(TXmlElement& element, TLinkPoint& port) {
    if (!port.Peer() || (FKeep && !FKeep(*port.Peer()))) return;
    std::string ref;
    auto waiting = FWrittenOnce.find(&port);
    if (waiting != FWrittenOnce.end()) {
        ref = std::move(waiting->second);
        FWrittenOnce.erase(waiting);
        ++FLinkCount;
    } else {
        ref = "lp" + std::to_string(FNextLinkRef++);
        // Filed under the peer, which looks itself up when its turn comes: port A writes lp111 and
        // files it for B; B then takes lp111 out and the link is counted once.
        FWrittenOnce.emplace(port.Peer(), ref);
    }
    TXmlElement link = element.AppendElement("link");
    SetAttrStr(link, "name", port.LinkName);
    SetAttrStr(link, "ref", ref);
    SetAttrStr(link, "color", ColorToAttr(port.Color()));
}

TXmlElement TLinkPairer::FindLinkElement(const TXmlElement& element, const std::string& portName) {
    if (element.Handle() != FIndexed.Handle()) {
        // A kind with many ports asks once per port: the element is indexed once.
        FIndexed = element;
        FLinkElements.clear();
        for (TXmlElement node = element.FirstChild(); node; node = node.NextSibling())
            if (node.NodeName() == "link" && node.HasAttribute("name"))
                FLinkElements.emplace(node.Attribute("name"), node);
    }
    auto found = FLinkElements.find(portName);
    return found == FLinkElements.end() ? TXmlElement() : found->second;
}

void TLinkPairer::LoadLink(const TXmlElement& element, TLinkPoint& port) {
    TXmlElement link = FindLinkElement(element, port.LinkName);
    if (!link) return;
    const std::string ref = GetAttrStr(link, "ref", "");
    std::deque<TLinkPoint*>& ends = FReadOnce[ref];
    if (ends.empty()) {
        // The stored colour is read, so that a bad one ends the load, but a link takes its colour
        // from the palette when it is made.
        GetAttrInt(link, "color", 0);
        ends.push_back(&port);
        ++FOpenCount;
        return;
    }
    TLinkPoint* partner = ends.front();
    // The pair leaves the queue empty, so a third end under the same reference waits for a fourth.
    ends.pop_front();
    --FOpenCount;
    port.LinkTo(partner);
    ++FLinkCount;
}
