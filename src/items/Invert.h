#pragma once

#include "framework/BaseItem.h"
#include "items/EntryBuffer.h"

// Records its whole input, then hands the entries out last to first, their states set for the new
// order.
class TInvertItem : public TBaseItem {
public:
    static constexpr const char* KindName = "invert";
    TInvertItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TInvertItem"; }

    void ItemDeleting() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    void Relabel();

    TEntryBuffer FBuffer;
    bool FReady = false;
    size_t FRemaining = 0;
    std::string FText; // the entry being pulled, reused from pull to pull
};

class TItemRegistry;
void RegisterInvertItem(TItemRegistry& registry);
