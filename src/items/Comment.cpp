#include "items/Comment.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TCommentItem::TCommentItem() {
    SetTitle(" Comment");
    SetInitialSize(209, 130);
    ShowResizeGrip = true;
}

void TCommentItem::SaveToNode(TXmlElement& element) {
    TBaseItem::SaveToNode(element);
    TXmlElement comment = SaveTextElement(element, "comment", FText);
    SetAttrBool(comment, "locked", FLocked);
    SetAttrBool(comment, "bold", FBold);
    SetAttrBool(comment, "italic", FItalic);
    SetAttrBool(comment, "underline", FUnderline);
}

void TCommentItem::LoadFromNode(const TXmlElement& element) {
    TBaseItem::LoadFromNode(element);
    TXmlElement comment = element.SelectSingleNode("comment");
    FText = LfToCrLf(comment.Text());
    FLocked = GetAttrBool(comment, "locked", false);
    FBold = GetAttrBool(comment, "bold", false);
    FItalic = GetAttrBool(comment, "italic", false);
    FUnderline = GetAttrBool(comment, "underline", false);
    Changed(iaSettings);
}

void TCommentItem::SetText(const std::string& text) {
    ChangeSetting(FText, text);
}

void TCommentItem::SetLocked(bool locked) {
    SetFlag(FLocked, locked);
}

void TCommentItem::SetBold(bool bold) {
    SetFlag(FBold, bold);
}

void TCommentItem::SetItalic(bool italic) {
    SetFlag(FItalic, italic);
}

void TCommentItem::SetUnderline(bool underline) {
    SetFlag(FUnderline, underline);
}

void TCommentItem::SetFlag(bool& flag, bool value) {
    ChangeSetting(flag, value);
}

void RegisterCommentItem(TItemRegistry& registry) {
    registry.Register<TCommentItem>("Comment", "Displays comment about surrounding structure",
                                    TItemCategory::Other, 890);
}
