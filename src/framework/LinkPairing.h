#pragma once

class TLinkPoint;
class TXmlElement;

// How an item's ports write their link elements and find them again. The structure file code
// lends one to the structure for the length of a load or a save (TStructure::Pairing).
class TLinkPairing {
public:
    virtual ~TLinkPairing() = default;
    // Writes the port's link element into its item's element when the port is linked.
    virtual void SaveLink(TXmlElement& element, TLinkPoint& port) = 0;
    // Finds the port's link element in its item's element; the port is linked once the element
    // of the other end has been read too.
    virtual void LoadLink(const TXmlElement& element, TLinkPoint& port) = 0;
};
