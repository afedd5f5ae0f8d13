#pragma once

#include "framework/LinkPairing.h"
#include "framework/LinkPoint.h"
#include "xml/XmlDocument.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

class TStructure;

// The link pairing of one load or one save. Every link is written at both of its ends under one
// reference ("lp" and a number from 111); reading, the first end met waits for the second. Ends
// are found by hash, so a structure of n links pairs in time linear in n.
class TLinkPairer : public TLinkPairing {
public:
    // Lends itself to the structure until it is destroyed.
    explicit TLinkPairer(TStructure& structure);
    ~TLinkPairer() override;
    TLinkPairer(const TLinkPairer&) = delete;
    TLinkPairer& operator=(const TLinkPairer&) = delete;

    // Saving writes only the links whose other end's port passes the test (the items copied).
    void LinksOnlyWhere(std::function<bool(const TLinkPoint& peer)> keep) { FKeep = std::move(keep); }
    void SaveLink(TXmlElement& element, TLinkPoint& port) override;
    void LoadLink(const TXmlElement& element, TLinkPoint& port) override;

    // Links paired (loading) or written at both ends (saving).
    int LinkCount() const { return FLinkCount; }
    // Link ends read whose other end never came.
    int Unresolved() const { return FOpenCount; }

private:
    TXmlElement FindLinkElement(const TXmlElement& element, const std::string& portName);

    TStructure& FStructure;
    std::function<bool(const TLinkPoint&)> FKeep;
    int FLinkCount = 0;
    int FNextLinkRef = 111;
    // Saving: the reference waiting for the port at a link's other end.
    std::unordered_map<const TLinkPoint*, std::string> FWrittenOnce;
    // Loading: the ports read under a reference whose other end is still to come, in file order.
    std::unordered_map<std::string, std::deque<TLinkPoint*>> FReadOnce;
    int FOpenCount = 0;
    // Loading: the first link element of each port name in the item element read last.
    TXmlElement FIndexed;
    std::unordered_map<std::string, TXmlElement> FLinkElements;
};
