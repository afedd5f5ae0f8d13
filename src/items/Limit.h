#pragma once

#include "framework/BaseItem.h"

// Lets one pull of its input through for every entry of the count input, whose texts are ignored,
// and ends its output once the count input has ended.
class TLimitItem : public TBaseItem {
public:
    TLimitItem();
    const char* ClassName() const override { return "TLimitItem"; }

    void ItemDeleting() override;
    void RunStart() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;
    TLinkPoint* lpIndex;

private:
    bool FPullGranted = false;
    bool FCountEnded = false;
    std::string FCountText; // the count entry, whose text is never used
};

class TItemRegistry;
void RegisterLimitItem(TItemRegistry& registry);
