#include "document/StructureFile.h"

#include "document/Attributes.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

#include <cstdio>

namespace {

TLoadResult LoadDocument(TStructure& structure, TXmlDocument& document, const TXmlLoadResult& loaded) {
    TLoadResult result;
    if (!loaded.Ok) {
        structure.Host->ShowError("Could not load file.\r\n" + loaded.Reason);
        result.Summary = "Could not load, invalid file format";
        structure.SetStatusText(2, result.Summary);
        structure.Modified = false;
        return result;
    }
    result.Loaded = true;
    TXmlElement root = document.DocumentElement();
    for (TXmlElement node = root.FirstChild(); node; node = node.NextSibling()) {
        if (!node.IsElement()) continue;
        TBaseItem* item = structure.CreateItemByName(GetAttrStr(node, "class", ""));
        if (item) {
            item->LoadFromNode(node);
            ++result.Items;
        } else {
            ++result.Unknown;
        }
    }
    int32_t scroll;
    structure.ScrollX = TryStrToInt(GetAttrStr(root, "scrollX", "0"), scroll) ? scroll : 0;
    structure.ScrollY = TryStrToInt(GetAttrStr(root, "scrollY", "0"), scroll) ? scroll : 0;
    result.Unresolved = static_cast<int>(structure.OpenLinks.size());
    result.Summary =
        std::to_string(result.Items) + " items loaded, " + std::to_string(structure.LinkCount) + " links";
    if (result.Unknown > 0) result.Summary += ", " + std::to_string(result.Unknown) + " unknown items";
    if (result.Unresolved > 0)
        result.Summary += ", " + std::to_string(result.Unresolved) + " unresolved links";
    structure.SetStatusText(2, result.Summary);
    structure.Modified = false;
    return result;
}

void StartPairing(TStructure& structure) {
    structure.OpenLinks.clear();
    structure.LinkCount = 0;
}

void BuildDocument(TStructure& structure, TXmlDocument& document) {
    StartPairing(structure);
    document.LoadXml("<swData></swData>");
    TXmlElement root = document.DocumentElement();
    SetAttrStr(root, "version", "1.0");
    SetAttrInt(root, "scrollX", structure.ScrollX);
    SetAttrInt(root, "scrollY", structure.ScrollY);
    structure.OpenLinks.clear();
    structure.NextLinkRef = 111;
    for (auto* item : structure.Items) {
        TXmlElement element = root.AppendElement("item");
        item->SaveToNode(element);
    }
}

} // namespace

std::string ColorToAttr(uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

TLoadResult LoadStructure(TStructure& structure, const std::string& fileName) {
    structure.ClearStructure();
    StartPairing(structure);
    TXmlDocument document;
    TXmlLoadResult loaded = document.Load(fileName);
    return LoadDocument(structure, document, loaded);
}

TLoadResult LoadStructureFromText(TStructure& structure, const std::string& text) {
    structure.ClearStructure();
    StartPairing(structure);
    TXmlDocument document;
    TXmlLoadResult loaded = document.LoadXml(text);
    return LoadDocument(structure, document, loaded);
}

void SaveStructure(TStructure& structure, const std::string& fileName) {
    TXmlDocument document;
    BuildDocument(structure, document);
    document.Save(fileName);
    structure.SetStatusText(2, std::to_string(structure.Items.size()) + " items saved, " +
                                   std::to_string(structure.LinkCount) + " links");
    structure.Modified = false;
}

std::string SaveStructureToText(TStructure& structure) {
    TXmlDocument document;
    BuildDocument(structure, document);
    return document.SaveToString();
}

void SaveLink(TStructure& structure, TXmlElement& element, TLinkPoint& port) {
    if (!port.Peer()) return;
    auto& open = structure.OpenLinks;
    std::string ref;
    auto found = open.begin();
    while (found != open.end() && found->Port != &port)
        ++found;
    if (found != open.end()) {
        ref = found->Ref;
        ++structure.LinkCount;
        open.erase(found);
    } else {
        ref = "lp" + std::to_string(structure.NextLinkRef++);
        open.push_back(TOpenLink{port.Peer(), port.Color(), ref});
    }
    TXmlElement link = element.AppendElement("link");
    SetAttrStr(link, "name", port.LinkName);
    SetAttrStr(link, "ref", ref);
    SetAttrStr(link, "color", ColorToAttr(port.Color()));
}

void LoadLink(TStructure& structure, const TXmlElement& element, TLinkPoint& port) {
    TXmlElement link;
    for (TXmlElement node = element.FirstChild(); node; node = node.NextSibling()) {
        if (node.NodeName() == "link" && node.Attribute("name") == port.LinkName &&
            node.HasAttribute("name")) {
            link = node;
            break;
        }
    }
    if (!link) return;
    std::string ref = GetAttrStr(link, "ref", "");
    auto& open = structure.OpenLinks;
    auto found = open.begin();
    while (found != open.end() && found->Ref != ref)
        ++found;
    if (found == open.end()) {
        open.push_back(TOpenLink{&port, static_cast<TColor>(GetAttrInt(link, "color", 0)), ref});
        return;
    }
    TLinkPoint* partner = found->Port;
    open.erase(found);
    port.LinkTo(partner);
    ++structure.LinkCount;
}
