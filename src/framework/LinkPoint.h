#pragma once

#include "framework/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

class TBaseItem;
class TLinkRecord;

enum class TLinkPointType : uint8_t {
    lptUnknown = 0,
    lptInput = 1,
    lptOutput = 2,
    lptInputOutput = 3,
    lptInputMultiple = 4,
    lptOutputMultiple = 5,
};

// A colour as 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;

// The face colour of an unlinked port; it is no palette colour.
constexpr TColor clBtnFace = 0xFF00000F;

constexpr int LinkColorCount = 25;
extern const TColor LinkColors[LinkColorCount];
// How many links use each palette colour; shared by every link of the program.
extern int LinkColorUse[LinkColorCount];

// Whether a colour is white or near it: on the workspace such a cord looks like an unlinked port.
constexpr bool IsPaleLinkColor(TColor color) {
    return (color & 0xFF) >= 0xC0 && ((color >> 8) & 0xFF) >= 0xC0 && ((color >> 16) & 0xFF) >= 0xC0;
}
// The least-used palette colour that is not pale (the lowest index on a tie), counted as used. A
// pale palette colour a stored link brings is counted by UseLinkColor all the same.
TColor AllocLinkColor();
// Counts a given palette colour as used, as AllocLinkColor counts the one it chooses.
TColor UseLinkColor(TColor color);
// Gives a colour back; a colour outside the palette changes nothing.
void ReleaseLinkColor(TColor color);

// A port of an item, joined to at most one other port. Both ends of a link know each other
// (Peer) and show the link's colour.
class TLinkPoint {
public:
    using TConnectQuery = std::function<void(TLinkPoint* sender, TLinkPoint* target, bool& accept)>;
    using TConnected = std::function<void(TLinkPoint* sender, TLinkPoint* target, TColor color)>;
    using TDisconnected = std::function<void(TLinkPoint* sender, TLinkPoint* target)>;

    TLinkPoint(TBaseItem* owner, TLinkPointType type, std::string linkName, std::string caption);
    ~TLinkPoint();
    TLinkPoint(const TLinkPoint&) = delete;
    TLinkPoint& operator=(const TLinkPoint&) = delete;

    // Links this port to target, replacing the links either had; none (or this port) unlinks.
    void LinkTo(TLinkPoint* target);
    // As LinkTo, in the given colour rather than the least used one: a link put back as it was.
    void LinkTo(TLinkPoint* target, TColor color);
    // Drops this port's link from its own side.
    void Detach();
    // The target side of LinkTo.
    void Attach(TLinkPoint* source, TColor color);

    // Whether source may be dropped on this port (source == this: dropped on itself).
    bool AcceptsDrop(TLinkPoint* source);
    // Drops source on this port: links them, or unlinks when source is this port.
    void Drop(TLinkPoint* source) { LinkTo(source); }

    TBaseItem* Owner() const { return FOwner; }
    TLinkPoint* Peer() const { return FPeer; }
    TColor Color() const { return FColor; }
    bool IsLinked() const { return FPeer != nullptr; }
    bool IsInputSide() const;
    bool IsOutputSide() const;

    TLinkPointType LinkPointType;
    std::string LinkName; // the port's name in structure files; unique within its item
    std::string Caption;  // shown centred on the port

    // Place and size within the item, and the edges the port keeps its distance to.
    int Left = 0;
    int Top = 0;
    int Width = 65;
    int Height = 17;
    TAnchors Anchors = akLeft | akTop;

    // What passed along the link in the last run, shared by both its ends; none when nothing
    // records (the runner), or when the link was made after that run. Owned by the structure.
    TLinkRecord* Record = nullptr;

    TConnectQuery OnConnectQuery;
    TConnected OnConnected;
    TDisconnected OnDisconnected;

private:
    void Link(TLinkPoint* target, const TColor* color);

    TBaseItem* FOwner;
    TLinkPoint* FPeer = nullptr;
    TColor FColor = clBtnFace;
};
