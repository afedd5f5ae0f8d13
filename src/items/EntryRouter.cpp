#include "items/EntryRouter.h"

void TEntryRouterItem::StartRouting() {
    Held = false;
    InputEnded = false;
    SawNoneOnce = false;
}

void TEntryRouterItem::EndRouting() {
    // An entry still held belongs to the run that ended.
    HeldEntry.clear();
    Held = false;
}

void TEntryRouterItem::DropIfConsumerGone() {
    if (ConsumerGone(HeldPort())) Held = false;
}

bool TEntryRouterItem::ReadyToPull(TLinkPoint* input, bool& done) {
    TBaseItem::RunPass(done);
    if (!input->Peer()) {
        InputEnded = true;
        done = true;
        return false;
    }
    if (!Held) return true;
    // Nobody took the entry in a whole pass: perhaps nobody is left to take any.
    if (ConsumersGone()) {
        Held = false;
        InputEnded = true;
        return false;
    }
    done = false;
    DropIfConsumerGone();
    return false;
}

void TEntryRouterItem::NoteAnswer(TFlowState state, bool& done) {
    switch (state) {
    case TFlowState::NoneYet:
        SawNoneOnce = false;
        done = false;
        break;
    case TFlowState::NoneOnce:
        SawNoneOnce = true;
        done = false;
        break;
    case TFlowState::OneItem: done = false; break;
    case TFlowState::OnlyItem:
    case TFlowState::LastItem:
    case TFlowState::OutOfItems: done = true; break;
    }
    Held = false;
}

TFlowState TEntryRouterItem::HandOut(TLinkPoint* port, std::string& data) {
    if (!Held) {
        if (InputEnded) return TFlowState::OutOfItems;
        return SawNoneOnce ? TFlowState::NoneOnce : TFlowState::NoneYet;
    }
    if (port == HeldPort()) {
        // Swapped, not copied: the consumer's old buffer takes the next entry.
        data.swap(HeldEntry);
        Held = false;
        return InputEnded ? TFlowState::LastItem : TFlowState::OneItem;
    }
    DropIfConsumerGone();
    return TFlowState::NoneOnce;
}
