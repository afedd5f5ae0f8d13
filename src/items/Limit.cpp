/*
 * Meters one stream by another: RunPass turns a count entry into a grant, and GetData spends that
 * grant on one pull of the input. No new count entry is pulled while a grant is unspent.
 */
#include "items/Limit.h"

#include "framework/ItemRegistry.h"

TLimitItem::TLimitItem() : TCountedItem(" Limit") {}

void TLimitItem::RunStart() {
    TCountedItem::RunStart();
    FPullGranted = false;
}

void TLimitItem::RunPass(bool& done) {
    if (!lpInput->IsLinked() || !lpIndex->IsLinked() || ConsumerGone(lpOutput)) return;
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
    // The last count entry leaves done as the caller passed it, so this flag can be set while a
    // grant is still open. GetData therefore looks at the grant first.
    FCountEnded = done;
}

// The output never marks an entry as the last one: it ends with an OutOfItems of its own.
TFlowState TLimitItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    if (!FPullGranted) return FCountEnded ? TFlowState::OutOfItems : TFlowState::NoneYet;
    // The grant is spent whatever the pull brings. An ended input reads as NoneYet, since only the
    // end of the count ends this output.
    FPullGranted = false;
    TFlowState state = Pull(lpInput, data);
    if (state == TFlowState::OnlyItem || state == TFlowState::LastItem) return TFlowState::OneItem;
    return state == TFlowState::OutOfItems ? TFlowState::NoneYet : state;
}

void RegisterLimitItem(TItemRegistry& registry) {
    registry.Register<TLimitItem>("Limit", "Limit a multiple input by the items of the count input",
                                  TItemCategory::SingleMultiple, 120);
}
