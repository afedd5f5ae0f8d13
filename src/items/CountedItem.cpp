/*
 * Gives the derived kinds their ports, layout and per-run state; the constructor finds each port
 * by the name that Geometry declares, so a name changed in one must change in the other.
 */
#include "items/CountedItem.h"

TCountedItem::TCountedItem(const std::string& title) : TBaseItem(Geometry()) {
    SetTitle(title);
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
    lpIndex = DeclaredPort("index");
    PassesOn = true;
}

const TKindGeometry& TCountedItem::Geometry() {
    static const TKindGeometry geometry = {
        {121, 81}, // size
        {121, 81}, // minimum
        NoLimit,   // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 56, 49, 17}},
            {TLinkPointType::lptOutputMultiple, "output", "output", {64, 56, 49, 17}},
            {TLinkPointType::lptInputMultiple, "index", "count", {36, 32, 49, 17}},
        },
    };
    return geometry;
}

void TCountedItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TCountedItem::RunStart() {
    TBaseItem::RunStart();
    // A count that ended in one run must not carry over into the next.
    FCountEnded = false;
}
