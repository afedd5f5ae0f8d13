#include "items/Join.h"

#include "framework/ItemRegistry.h"

TJoinItem::TJoinItem() {
    SetTitle(" Join");
}

void TJoinItem::RunStart() {
    TMultiInputItem::RunStart();
    FNextInput = 0;
    FNoneOnceCount = 0;
}

void TJoinItem::RunPass(bool& done) {
    if (ConsumerGone(lpOutput)) return;
    if (!Held && !LiveInputs.empty()) PullNext();
    done = LiveInputs.empty();
}

// A first NoneOnce asks the same input again; a second one in a row moves on, so that an input
// whose entries are meant for someone else first does not hold up the others.
void TJoinItem::PullNext() {
    if (FNextInput >= LiveInputs.size()) FNextInput = 0;
    TFlowState state = Pull(LiveInputs[FNextInput], Entry);
    FNoneOnceCount = state == TFlowState::NoneOnce ? FNoneOnceCount + 1 : 0;
    switch (state) {
    case TFlowState::NoneYet: break;
    case TFlowState::NoneOnce:
        if (FNoneOnceCount > 1) ++FNextInput;
        break;
    case TFlowState::OneItem:
        Held = true;
        ++FNextInput;
        break;
    case TFlowState::OnlyItem:
    case TFlowState::LastItem:
        Held = true;
        LiveInputs.erase(LiveInputs.begin() + static_cast<std::ptrdiff_t>(FNextInput));
        break;
    case TFlowState::OutOfItems:
        LiveInputs.erase(LiveInputs.begin() + static_cast<std::ptrdiff_t>(FNextInput));
        break;
    }
}

void RegisterJoinItem(TItemRegistry& registry) {
    registry.Register<TJoinItem>("Join", "Joins one or more multiple inputs", TItemCategory::SingleMultiple,
                                 10);
}
