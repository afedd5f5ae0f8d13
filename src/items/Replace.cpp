#include "items/Replace.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TReplaceItem::TReplaceItem() {
    SetTitle(" Replace");
    SetInitialSize(232, 148);
    MinWidth = 232;
    MinHeight = 130;
    ShowResizeGrip = true;
    lpInput = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 125, 49, 17, akLeft | akBottom);
    lpOutput =
        AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 64, 125, 49, 17, akLeft | akBottom);
    PassesOn = true;
}

void TReplaceItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TReplaceItem::SaveToNode(TXmlElement& element) {
    TBaseItem::SaveToNode(element);
    TXmlElement pattern = element.AppendElement("pattern");
    RegExpFrame1.SavePattern(pattern);
    TXmlElement replace = SaveTextElement(element, "replace", FReplaceText);
    SetAttrBool(replace, "wrap", FWordWrap);
}

void TReplaceItem::LoadFromNode(const TXmlElement& element) {
    TBaseItem::LoadFromNode(element);
    if (TXmlElement pattern = element.SelectSingleNode("pattern")) RegExpFrame1.LoadPattern(pattern);
    TXmlElement replace = element.SelectSingleNode("replace");
    SetReplaceText(LfToCrLf(replace.Text()));
    SetWordWrap(GetAttrBool(replace, "wrap", false));
}

void TReplaceItem::SetReplaceText(const std::string& text) {
    ChangeSetting(FReplaceText, text);
}

void TReplaceItem::SetWordWrap(bool wrap) {
    ChangeSetting(FWordWrap, wrap);
}

void TReplaceItem::RunStart() {
    TBaseItem::RunStart();
    RegExpFrame1.ConfigureRegExp(FEngine);
    FEngine.SetWorkMeter(this);
    FFinished = false;
}

void TReplaceItem::RunEnd() {
    TBaseItem::RunEnd();
    std::string().swap(FInput);
}

void TReplaceItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    done = !lpInput->Peer() || FFinished || ConsumerGone(lpOutput);
}

std::string TReplaceItem::OverBudgetText(const std::string& limit) const {
    return "the text it builds is larger than the limit of " + limit;
}

TFlowState TReplaceItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->Peer()) {
        FFinished = true;
        return TFlowState::OutOfItems;
    }
    FInput.clear();
    TFlowState state = Pull(lpInput, FInput);
    FFinished = IsFinalState(state);
    FEngine.ReplaceInto(FInput, FReplaceText, data);
    return state;
}

void RegisterReplaceItem(TItemRegistry& registry) {
    registry.Register<TReplaceItem>("Replace", "Executes a RegExp replace", TItemCategory::RegExps, 30);
}
