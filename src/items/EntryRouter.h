#pragma once

#include "framework/BaseItem.h"

#include <string>

// What the items share that route each entry of their input, unchanged and in order, to one of
// two outputs: one entry is held at a time until the consumer of its port takes it, and dropped
// when that consumer is gone. A kind pulls into HeldEntry and says where it goes (HeldPort).
class TEntryRouterItem : public TBaseItem {
protected:
    explicit TEntryRouterItem(const TKindGeometry& geometry) : TBaseItem(geometry) {}

    // The port the held entry goes out on.
    virtual TLinkPoint* HeldPort() const = 0;
    void StartRouting();
    void EndRouting();
    // The part of a pass before a pull: false when the pass ends here (no input, or an entry
    // nobody has taken yet).
    bool ReadyToPull(TLinkPoint* input, bool& done);
    // Notes what a pull answered: done when it was the input's last; no entry is held yet.
    void NoteAnswer(TFlowState state, bool& done);
    // The held entry for port when it is port's, or why there is none.
    TFlowState HandOut(TLinkPoint* port, std::string& data);
    void DropIfConsumerGone();

    std::string HeldEntry;
    bool Held = false;
    bool InputEnded = false;
    bool SawNoneOnce = false;
};
