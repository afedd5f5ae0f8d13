#include "items/Constant.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TConstantItem::TConstantItem() {
    SetTitle(" Constant");
    SetInitialSize(211, 194);
    MinWidth = 154;
    MinHeight = 82;
    ShowResizeGrip = true;
    // The port is an output, but files have always called it "input".
    LinkPoint1 = AddPort(TLinkPointType::lptOutput, "input", "output", 8, 170, 49, 17, akLeft | akBottom);
}

void TConstantItem::SaveToNode(TXmlElement& element) {
    TBaseItem::SaveToNode(element);
    TXmlElement value = SaveTextElement(element, "value", FText);
    SetAttrBool(value, "wrap", FWordWrap);
}

void TConstantItem::LoadFromNode(const TXmlElement& element) {
    TBaseItem::LoadFromNode(element);
    TXmlElement value = element.SelectSingleNode("value");
    if (!value) return;
    SetWordWrap(GetAttrBool(value, "wrap", false));
    SetText(LfToCrLf(value.Text()));
}

TFlowState TConstantItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    data = FText;
    return TFlowState::OnlyItem;
}

void TConstantItem::SetText(const std::string& text) {
    ChangeSetting(FText, text);
}

void TConstantItem::SetWordWrap(bool wrap) {
    ChangeSetting(FWordWrap, wrap);
}

void RegisterConstantItem(TItemRegistry& registry) {
    registry.Register<TConstantItem>("Constant value", "Ouputs a constant value", TItemCategory::InputOutput,
                                     120);
}
