#include "items/Repeat.h"

#include "framework/ItemRegistry.h"

TRepeatItem::TRepeatItem() : TCountedItem(" Repeat") {}

void TRepeatItem::RunStart() {
    TCountedItem::RunStart();
    FBuffered = false;
    FCopyGranted = false;
    FReplayPos = 0;
    FBuffer.Clear();
}

void TRepeatItem::RunEnd() {
    FBuffer.Clear();
    TBaseItem::RunEnd();
}

void TRepeatItem::RunPass(bool& done) {
    if (!lpInput->IsLinked() || ConsumerGone(lpOutput)) return;
    if (FCopyGranted) {
        done = false;
        return;
    }
    if (lpIndex->IsLinked()) {
        GrantFromCount(done);
    } else {
        // Without a count the input goes out twice: the pass-through and one replay.
        FCopyGranted = !FBuffered;
        done = FBuffered;
    }
    FCountEnded = done;
}

void TRepeatItem::GrantFromCount(bool& done) {
    switch (Pull(lpIndex, FCountText)) {
    case TFlowState::OneItem:
        FCopyGranted = true;
        done = false;
        break;
    case TFlowState::OnlyItem:
    case TFlowState::LastItem: FCopyGranted = true; break;
    case TFlowState::OutOfItems: break;
    case TFlowState::NoneYet:
    case TFlowState::NoneOnce: done = false; break;
    }
}

TFlowState TRepeatItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    if (!FCopyGranted) return FCountEnded ? TFlowState::OutOfItems : TFlowState::NoneYet;
    return FBuffered ? Replay(data) : PassThrough(data);
}

// The first copy goes straight through while it is recorded. Its end is never the end of the
// output, since at least one replay follows.
TFlowState TRepeatItem::PassThrough(std::string& data) {
    TFlowState state = Pull(lpInput, data);
    if (state == TFlowState::NoneYet) return state;
    FBuffer.Append(state, CarriesData(state) ? data : std::string());
    Hold(FBuffer.Bytes());
    if (!IsFinalState(state)) return state;
    FBuffered = true;
    return state == TFlowState::OutOfItems ? TFlowState::NoneYet : TFlowState::OneItem;
}

// A copy's last answer ends the output only when the count has ended.
TFlowState TRepeatItem::Replay(std::string& data) {
    FBuffer.CopyText(FReplayPos, data);
    TFlowState state = FBuffer.State(FReplayPos);
    if (++FReplayPos < FBuffer.Count()) return state;
    FReplayPos = 0;
    FCopyGranted = false;
    if (state == TFlowState::OutOfItems) return FCountEnded ? TFlowState::OutOfItems : TFlowState::NoneYet;
    return FCountEnded ? TFlowState::LastItem : TFlowState::OneItem;
}

std::string TRepeatItem::OverBudgetText(const std::string& limit) const {
    return "the entries it holds to repeat are larger than the limit of " + limit;
}

void RegisterRepeatItem(TItemRegistry& registry) {
    registry.Register<TRepeatItem>("Repeat", "Repeats a multiple input by the items of the count input",
                                   TItemCategory::SingleMultiple, 100);
}
