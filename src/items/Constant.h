#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

// A multi-line text handed out whole, with OnlyItem, to whatever pulls its output.
class TConstantItem : public TBaseItem {
public:
    static constexpr const char* KindName = "const";
    TConstantItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TConstantItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);

    TLinkPoint* LinkPoint1;

private:
    std::string FText;
    bool FWordWrap = false;
};

class TItemRegistry;
void RegisterConstantItem(TItemRegistry& registry);
