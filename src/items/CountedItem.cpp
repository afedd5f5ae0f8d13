#include "items/CountedItem.h"

TCountedItem::TCountedItem(const std::string& title) {
    SetTitle(title);
    SetInitialSize(121, 81);
    MinWidth = 121;
    MinHeight = 81;
    lpInput = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 56, 49, 17);
    lpOutput = AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 64, 56, 49, 17);
    lpIndex = AddPort(TLinkPointType::lptInputMultiple, "index", "count", 36, 32, 49, 17);
    PassesOn = true;
}

void TCountedItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TCountedItem::RunStart() {
    TBaseItem::RunStart();
    FCountEnded = false;
}
