#include "items/StrBaseItem.h"

TStrBaseItem::TStrBaseItem() {
    SetInitialSize(121, 57);
    lpInput = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 32, 49, 17);
    lpOutput = AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 64, 32, 49, 17);
    PassesOn = true;
}

void TStrBaseItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TStrBaseItem::RunStart() {
    TBaseItem::RunStart();
    FFinished = !lpInput->IsLinked();
}

void TStrBaseItem::RunPass(bool& done) {
    done = FFinished || ConsumerGone(lpOutput);
}

TFlowState TStrBaseItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    FText.clear();
    TFlowState state = Pull(lpInput, FText);
    FFinished = IsFinalState(state);
    if (CarriesData(state)) ConvertString(FText, data);
    return state;
}
