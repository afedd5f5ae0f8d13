#pragma once

#include "items/PortListItem.h"

// Base of the kinds that combine the streams of several inputs into one output: what they share is
// the list of inputs and the one entry they hold until the consumer takes it. Each kind decides
// which input to pull next.
class TMultiInputItem : public TPortListItem {
public:
    TMultiInputItem();
    // What Join and Sequence share: the output beside the first input.
    static const TKindGeometry& Geometry();

    void RunStart() override;
    void RunEnd() override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The input ports in position order ("input 1", "input 2", ...).
    const std::vector<TLinkPoint*>& Inputs() const { return ListPorts(); }
    void AddInput() { AddListPort(); }
    void RemoveInput() { RemoveListPort(); }
    bool CanRemoveInput() const { return CanRemoveListPort(); }

    TLinkPoint* lpOutput;

protected:
    // The inputs that were linked when the run started and have not ended, in position order.
    std::vector<TLinkPoint*> LiveInputs;
    bool Held = false;
    std::string Entry;
};
