#pragma once

#include "items/PortListItem.h"

// Fans one input out to several outputs: every entry is offered once to each linked output, and
// the next one is pulled only when all of them have taken it, so the slowest consumer sets the pace.
class TMultiplyItem : public TPortListItem {
public:
    static constexpr const char* KindName = "multiply";
    TMultiplyItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TMultiplyItem"; }

    void RunStart() override;
    void RunPass(bool& done) override;
    // Tells its outputs apart by the port asked through.
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The output ports in position order ("output 1", "output 2", ...).
    const std::vector<TLinkPoint*>& Outputs() const { return ListPorts(); }

    TLinkPoint* lpInput;

private:
    // Marks the outputs whose consumer has gone as having taken the entry; false when all have.
    bool ResetTaken();
    bool AllTaken() const;
    void SkipGoneOutputs();
    void PullEntry(bool& done);

    bool FHeld = false;
    std::string FEntry;
    bool FInputEnded = false;
    bool FSawNoneOnce = false;
    // By output position: it has taken the held entry, or needs none as it is not linked.
    std::vector<char> FTaken;
};

class TItemRegistry;
void RegisterMultiplyItem(TItemRegistry& registry);
