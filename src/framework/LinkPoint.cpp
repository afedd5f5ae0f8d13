/*
 * Joins ports in pairs and counts how many links use each palette colour. Link does the work for
 * both forms of LinkTo: it drops the old link, sets its own end and has the target set the other
 * through Attach. Both ends hold the colour, but a link counts it once, so just one end may give
 * it back through Detach.
 */
#include "framework/LinkPoint.h"

const TColor LinkColors[LinkColorCount] = {
    0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x004080, 0x804000,
    0x404040, 0xC0C0C0, 0x4080FF, 0x8000FF, 0xFF8080, 0x80FF00, 0xFF8000, 0x80FFFF, 0xFFFF80,
    0x800000, 0x008000, 0x000080, 0x800080, 0x808000, 0x008080, 0x808080,
};

int LinkColorUse[LinkColorCount] = {};

// Starting from zero counts, the first link takes index 0 and the second index 1. The palette must
// hold a colour that is not pale, or best would stay -1 and be used as an index.
TColor AllocLinkColor() {
    int best = -1;
    int least = 0;
    for (int i = 0; i < LinkColorCount; ++i) {
        if (IsPaleLinkColor(LinkColors[i])) continue;
        if (best < 0 || LinkColorUse[i] < least) {
            best = i;
            least = LinkColorUse[i];
        }
    }
    ++LinkColorUse[best];
    return LinkColors[best];
}

// A colour outside the palette is returned uncounted, which matches ReleaseLinkColor ignoring it.
TColor UseLinkColor(TColor color) {
    for (int i = 0; i < LinkColorCount; ++i) {
        if (LinkColors[i] == color) {
            ++LinkColorUse[i];
            break;
        }
    }
    return color;
}

void ReleaseLinkColor(TColor color) {
    for (int i = 0; i < LinkColorCount; ++i) {
        if (LinkColors[i] == color) {
            --LinkColorUse[i];
            return;
        }
    }
}

TLinkPoint::TLinkPoint(TBaseItem* owner, TLinkPointType type, std::string linkName, std::string caption)
    : LinkPointType(type), LinkName(std::move(linkName)), Caption(std::move(caption)), FOwner(owner) {}

// The peer's Detach clears its pointer to this port, which would otherwise dangle.
TLinkPoint::~TLinkPoint() {
    if (FPeer) LinkTo(nullptr);
}

void TLinkPoint::LinkTo(TLinkPoint* target) {
    Link(target, nullptr);
}

void TLinkPoint::LinkTo(TLinkPoint* target, TColor color) {
    Link(target, &color);
}

void TLinkPoint::Link(TLinkPoint* target, const TColor* given) {
    if (target == this) target = nullptr;
    // A new link has no record of a run yet.
    Record = nullptr;
    if (target) target->Record = nullptr;
    // Only the old peer is detached: it gives back the shared colour, and this end is overwritten
    // below. Detaching both would lower the count twice.
    if (FPeer) FPeer->Detach();
    FPeer = target;
    if (!target) {
        FColor = clBtnFace;
        return;
    }
    TColor color = given ? UseLinkColor(*given) : AllocLinkColor();
    FColor = color;
    target->Attach(this, color);
    if (OnConnected) OnConnected(this, target, color);
}

// Leaves the other end untouched, so the caller has to reset or relink that one. The handler runs
// last and finds this port already unlinked.
void TLinkPoint::Detach() {
    Record = nullptr;
    TLinkPoint* old = FPeer;
    FPeer = nullptr;
    ReleaseLinkColor(FColor);
    FColor = clBtnFace;
    if (OnDisconnected) OnDisconnected(this, old);
}

void TLinkPoint::Attach(TLinkPoint* source, TColor color) {
    if (FPeer) FPeer->Detach();
    FPeer = source;
    FColor = color;
}

// Without a handler every source is accepted. A port dropped on itself reaches the handler as a
// null source, meaning unlink.
bool TLinkPoint::AcceptsDrop(TLinkPoint* source) {
    if (!source) return false;
    bool accept = true;
    if (OnConnectQuery) OnConnectQuery(this, source == this ? nullptr : source, accept);
    return accept;
}

bool TLinkPoint::IsInputSide() const {
    return LinkPointType == TLinkPointType::lptInput || LinkPointType == TLinkPointType::lptInputMultiple;
}

bool TLinkPoint::IsOutputSide() const {
    return LinkPointType == TLinkPointType::lptOutput || LinkPointType == TLinkPointType::lptOutputMultiple;
}
