#include "items/ConstSmall.h"

#include "framework/ItemRegistry.h"
#include "xml/XmlDocument.h"

TTinyConstItem::TTinyConstItem() {
    SetTitle(" Constant value");
    SetInitialSize(155, 60);
    MinWidth = 80;
    MinHeight = 60;
    MaxHeight = 60;
    ShowResizeGrip = true;
    LinkPoint1 = AddPort(TLinkPointType::lptOutput, "output", "", 115, 35, 32, 17, akTop | akRight);
}

TFlowState TTinyConstItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    data = FValue;
    return TFlowState::OnlyItem;
}

void TTinyConstItem::SetValue(const std::string& value) {
    ChangeSetting(FValue, value);
}

const TSettingTable& TTinyConstItem::SettingTable() {
    static const TSettingTable table = {
        TextSetting<TTinyConstItem>("value", TextOf("value", true), TSettingType::Text,
                                    &TTinyConstItem::Value, &TTinyConstItem::SetValue,
                                    "The one-line text it hands out at every pull", "Value"),
    };
    return table;
}

void RegisterTinyConstItem(TItemRegistry& registry) {
    registry.Register<TTinyConstItem>("Small constant value", "Ouputs a constant value",
                                      TItemCategory::InputOutput, 130);
}
