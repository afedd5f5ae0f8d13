/*
 * Empties the first live input entry by entry, then drops it so that the next one takes its place.
 */
#include "items/Sequence.h"

#include "framework/ItemRegistry.h"

TSequenceItem::TSequenceItem() {
    SetTitle(" Sequence");
}

void TSequenceItem::RunPass(bool& done) {
    if (ConsumerGone(lpOutput) || LiveInputs.empty()) return;
    if (!Held) {
        TFlowState state = Pull(LiveInputs.front(), Entry);
        Held = CarriesData(state);
        // An input's final answer may carry an entry, so Held is set independently of the removal.
        if (IsFinalState(state)) LiveInputs.erase(LiveInputs.begin());
    }
    done = LiveInputs.empty();
}

void RegisterSequenceItem(TItemRegistry& registry) {
    registry.Register<TSequenceItem>("Sequence", "Sequence one or more multiple inputs",
                                     TItemCategory::SingleMultiple, 30);
}
