#pragma once

#include "items/CountedItem.h"

// Lets one pull of its input through for every entry of the count input, whose texts are ignored,
// and ends its output once the count input has ended.
class TLimitItem : public TCountedItem {
public:
    static constexpr const char* KindName = "limit";
    TLimitItem();
    const char* ClassName() const override { return "TLimitItem"; }

    void RunStart() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

private:
    bool FPullGranted = false;
};

class TItemRegistry;
void RegisterLimitItem(TItemRegistry& registry);
