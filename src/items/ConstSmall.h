#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

// A one-line text handed out whole, with OnlyItem, to whatever pulls its output.
class TTinyConstItem : public TBaseItem {
public:
    static constexpr const char* KindName = "tinyconst";
    TTinyConstItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TTinyConstItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    const std::string& Value() const { return FValue; }
    void SetValue(const std::string& value);

    TLinkPoint* LinkPoint1;

private:
    std::string FValue;
};

class TItemRegistry;
void RegisterTinyConstItem(TItemRegistry& registry);
