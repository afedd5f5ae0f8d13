/*
 * Shares one held entry among several consumers. RunPass pulls an entry into FEntry, GetData
 * copies it to each output that asks and sets that output's flag in FTaken, and RunPass pulls
 * again only when all flags are set. Outputs whose consumer has gone are flagged without being
 * served, so they hold nobody up.
 */
#include "items/Multiply.h"

#include "framework/ItemRegistry.h"

#include <algorithm>

namespace {

const TPortListItem::TPortListStyle OutputStyle = {TLinkPointType::lptOutputMultiple, 72, "output", "output",
                                                   "outputs"};

} // namespace

TMultiplyItem::TMultiplyItem() : TPortListItem(OutputStyle, Geometry()) {
    SetTitle(" Multiply");
    lpInput = DeclaredPort("input");
}

const TKindGeometry& TMultiplyItem::Geometry() {
    static const TKindGeometry geometry = {
        {136, HeightFor(FirstListPorts)}, // size
        {0, HeightFor(FirstListPorts)},   // minimum
        NoLimit,                          // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 40, 57, 17}},
        },
    };
    return geometry;
}

void TMultiplyItem::RunStart() {
    TPortListItem::RunStart();
    FHeld = false;
    FInputEnded = false;
    FSawNoneOnce = false;
    ResetTaken();
}

bool TMultiplyItem::ResetTaken() {
    // The flags go by output position, so the list is fitted to the present number of outputs
    // before each pull.
    FTaken.resize(Outputs().size());
    bool anyone = false;
    for (size_t i = 0; i < FTaken.size(); ++i) {
        FTaken[i] = ConsumerGone(Outputs()[i]);
        anyone = anyone || !FTaken[i];
    }
    return anyone;
}

// An output whose consumer has gone takes nothing more: the others need not wait for it.
void TMultiplyItem::SkipGoneOutputs() {
    for (size_t i = 0; i < FTaken.size(); ++i)
        if (!FTaken[i] && ConsumerGone(Outputs()[i])) FTaken[i] = 1;
}

bool TMultiplyItem::AllTaken() const {
    // An empty list counts as all taken, so an item without outputs does not wait here; ResetTaken
    // then returns false and RunPass stops.
    return std::all_of(FTaken.begin(), FTaken.end(), [](char taken) { return taken != 0; });
}

void TMultiplyItem::RunPass(bool& done) {
    if (!lpInput->IsLinked()) return;
    if (FHeld) SkipGoneOutputs();
    // With outputs 1 and 2 linked and 3 gone, the flags start as 0, 0, 1. After output 1 is served
    // they are 1, 0, 1 and the pass waits; once output 2 is served the next pass may pull.
    if (FHeld && !AllTaken()) {
        done = false;
        return;
    }
    // Nobody left to give the next entry to: the item is done.
    if (!ResetTaken()) return;
    PullEntry(done);
}

void TMultiplyItem::PullEntry(bool& done) {
    TFlowState state = Pull(lpInput, FEntry);
    FHeld = CarriesData(state);
    // An arriving entry leaves this flag as it was; here only NoneYet clears it and only NoneOnce
    // sets it. GetData passes it on to outputs that have nothing to take.
    if (state == TFlowState::NoneYet) FSawNoneOnce = false;
    if (state == TFlowState::NoneOnce) FSawNoneOnce = true;
    FInputEnded = IsFinalState(state);
    done = FInputEnded;
}

TFlowState TMultiplyItem::GetData(TLinkPoint* port, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    auto found = std::find(Outputs().begin(), Outputs().end(), port);
    if (found == Outputs().end()) return TFlowState::OutOfItems;
    // An output made after the run started has no flag, and is served nothing in this run.
    auto index = static_cast<size_t>(found - Outputs().begin());
    // The index is checked before the flag is read, since FTaken may be shorter than the output
    // list.
    if (FHeld && index < FTaken.size() && !FTaken[index]) {
        // The entry is copied, not swapped out, because other outputs may still need it.
        data = FEntry;
        FTaken[index] = 1;
        // Each output gets LastItem with the final entry, even if the input called it OnlyItem.
        // Asking once more gives OutOfItems.
        return FInputEnded ? TFlowState::LastItem : TFlowState::OneItem;
    }
    if (FInputEnded) return TFlowState::OutOfItems;
    return FSawNoneOnce ? TFlowState::NoneOnce : TFlowState::NoneYet;
}

void RegisterMultiplyItem(TItemRegistry& registry) {
    registry.Register<TMultiplyItem>("Multiply", "Multiply an input over several outputs",
                                     TItemCategory::SingleMultiple, 20);
}
