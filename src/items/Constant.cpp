/*
 * Holds a text that each pull receives whole, together with a word wrap flag that is stored beside
 * it. Both change through ChangeSetting and are listed in the setting table.
 */
#include "items/Constant.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TConstantItem::TConstantItem() : TBaseItem(Geometry()) {
    SetTitle(" Constant");
    // This name has to match the port's row in Geometry, so the two strings must change together.
    LinkPoint1 = DeclaredPort("input");
}

// The port is anchored left and bottom: it starts 194 - 170 - 17 = 7 above the lower edge.
const TKindGeometry& TConstantItem::Geometry() {
    static const TKindGeometry geometry = {
        {211, 194}, // size
        {154, 82},  // minimum
        NoLimit,    // maximum
        WithResizeGrip,
        // The port is an output, but files have always called it "input".
        {
            {TLinkPointType::lptOutput, "input", "output", {8, 170, 49, 17}, akLeft | akBottom},
        },
    };
    return geometry;
}

TFlowState TConstantItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    data = FText;
    return TFlowState::OnlyItem;
}

void TConstantItem::SetText(const std::string& text) {
    ChangeSetting(FText, text);
}

// Wrapping never reaches the output, since GetData copies FText without looking at this flag.
void TConstantItem::SetWordWrap(bool wrap) {
    ChangeSetting(FWordWrap, wrap);
}

const TSettingTable& TConstantItem::SettingTable() {
    // Both rows name "value": the text is its content and the wrap flag an attribute on it.
    static const TSettingTable table = {
        TextSetting<TConstantItem>("value", TextOf("value", true), &TConstantItem::Text,
                                   &TConstantItem::SetText, "The text it hands out, whole, at every pull",
                                   "Text"),
        BoolSetting<TConstantItem>("wrap", AttributeOf("value", true), &TConstantItem::WordWrap,
                                   &TConstantItem::SetWordWrap, "Whether the memo wraps long lines",
                                   "Word wrap"),
    };
    return table;
}

void RegisterConstantItem(TItemRegistry& registry) {
    registry.Register<TConstantItem>("Constant value", "Outputs a constant value", TItemCategory::InputOutput,
                                     120);
}
