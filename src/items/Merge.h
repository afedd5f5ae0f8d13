#pragma once

#include "framework/BaseItem.h"

// Folds every entry of its input into one text and hands that out as a single value.
class TMergeItem : public TBaseItem {
public:
    static constexpr const char* KindName = "merge";
    TMergeItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TMergeItem"; }

    void ItemDeleting() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    std::string FMerged;
    bool FReady = false;
};

class TItemRegistry;
void RegisterMergeItem(TItemRegistry& registry);
