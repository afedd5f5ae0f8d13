/*
 * Holds one text and hands a copy of it to each pull through its output port. The text changes
 * only through SetValue, which the setting table also uses.
 */
#include "items/ConstSmall.h"

#include "framework/ItemRegistry.h"
#include "xml/XmlDocument.h"

TTinyConstItem::TTinyConstItem() : TBaseItem(Geometry()) {
    SetTitle(" Constant value");
    LinkPoint1 = DeclaredPort("output");
}

// Minimum and maximum height both equal the initial 60, so a resize can change only the width. The
// port starts 155 - 115 - 32 = 8 from the right edge and is anchored there.
const TKindGeometry& TTinyConstItem::Geometry() {
    static const TKindGeometry geometry = {
        {155, 60}, // size
        {80, 60},  // minimum
        {0, 60},   // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptOutput, "output", "", {115, 35, 32, 17}, akTop | akRight},
        },
    };
    return geometry;
}

TFlowState TTinyConstItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    // Replaces whatever data held; an empty value is still handed out as one item.
    data = FValue;
    return TFlowState::OnlyItem;
}

void TTinyConstItem::SetValue(const std::string& value) {
    ChangeSetting(FValue, value);
}

const TSettingTable& TTinyConstItem::SettingTable() {
    static const TSettingTable table = {
        TextSetting<TTinyConstItem>("value", TextOf("value", true), &TTinyConstItem::Value,
                                    &TTinyConstItem::SetValue, "The one-line text it hands out at every pull",
                                    "Value"),
    };
    return table;
}

void RegisterTinyConstItem(TItemRegistry& registry) {
    registry.Register<TTinyConstItem>("Small constant value", "Outputs a constant value",
                                      TItemCategory::InputOutput, 130);
}
