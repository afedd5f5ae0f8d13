#pragma once

#include "framework/SettingTable.h"
#include "items/FileBaseItem.h"

// Writes every entry of its input into a file, or offers the whole file as one entry.
class TFileItem : public TFileBaseItem {
public:
    static constexpr const char* KindName = "file";
    TFileItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TFileItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

protected:
    TFlowState ReadNext(std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;
};

class TItemRegistry;
void RegisterFileItem(TItemRegistry& registry);
