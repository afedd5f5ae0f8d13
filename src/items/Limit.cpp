#include "items/Limit.h"

#include "framework/ItemRegistry.h"

TLimitItem::TLimitItem() {
    SetTitle(" Limit");
    SetInitialSize(121, 81);
    MinWidth = 121;
    MinHeight = 81;
    lpInput = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 56, 49, 17);
    lpOutput = AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 64, 56, 49, 17);
    lpIndex = AddPort(TLinkPointType::lptInputMultiple, "index", "count", 36, 32, 49, 17);
}

void TLimitItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TLimitItem::RunStart() {
    TBaseItem::RunStart();
    FPullGranted = false;
    FCountEnded = false;
}

void TLimitItem::RunPass(bool& done) {
    if (!lpOutput->IsLinked() || !lpInput->IsLinked() || !lpIndex->IsLinked()) return;
    if (FPullGranted) {
        done = false;
    } else {
        switch (Pull(lpIndex, FCountText)) {
        case TFlowState::OneItem:
            FPullGranted = true;
            done = false;
            break;
        case TFlowState::OnlyItem:
        case TFlowState::LastItem: FPullGranted = true; break;
        case TFlowState::OutOfItems: break;
        case TFlowState::NoneYet:
        case TFlowState::NoneOnce: done = false; break;
        }
    }
    FCountEnded = done;
}

// The output never marks an entry as the last one: it ends with an OutOfItems of its own.
TFlowState TLimitItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    if (!FPullGranted) return FCountEnded ? TFlowState::OutOfItems : TFlowState::NoneYet;
    FPullGranted = false;
    TFlowState state = Pull(lpInput, data);
    if (state == TFlowState::OnlyItem || state == TFlowState::LastItem) return TFlowState::OneItem;
    return state == TFlowState::OutOfItems ? TFlowState::NoneYet : state;
}

void RegisterLimitItem(TItemRegistry& registry) {
    registry.Register<TLimitItem>("limit", "Limit", "Limit a multiple input by the items of the count input",
                                  3, 120);
}
