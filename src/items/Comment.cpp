/*
 * Keeps a note's text and its lock and style flags, and describes them in one table that ties each
 * stored setting to its getter and setter. Every setter ends in ChangeSetting, so a new setting
 * needs a field, a setter that goes the same way and a row in the table.
 */
#include "items/Comment.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TCommentItem::TCommentItem() : TBaseItem(Geometry()) {
    SetTitle(" Comment");
}

// The geometry is built on the first call and shared by all comments, which lets the constructor
// hand it to the base class before any member of the item exists.
const TKindGeometry& TCommentItem::Geometry() {
    static const TKindGeometry geometry = {
        {209, 130}, // size
        NoLimit,    // minimum
        NoLimit,    // maximum
        WithResizeGrip,
        // A comment links to nothing.
        {},
    };
    return geometry;
}

void TCommentItem::SetText(const std::string& text) {
    ChangeSetting(FText, text);
}

// Only stores the flag: SetText and the style setters take values while the lock is on, so
// "locked" can be applied before "bold", as the table orders them.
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

// flag refers to one of the item's own bool fields, which gives the lock and the styles a single
// path for changes.
void TCommentItem::SetFlag(bool& flag, bool value) {
    ChangeSetting(flag, value);
}

const TSettingTable& TCommentItem::SettingTable() {
    static const TSettingTable table = {
        TextSetting<TCommentItem>("comment", TextOf("comment"), &TCommentItem::Text, &TCommentItem::SetText,
                                  "The note it shows", "Comment"),
        BoolSetting<TCommentItem>(
            "locked", AttributeOf("comment"), &TCommentItem::Locked, &TCommentItem::SetLocked,
            "The note is read-only and its style cannot change", "Lock comment text (read-only)"),
        BoolSetting<TCommentItem>("bold", AttributeOf("comment"), &TCommentItem::Bold, &TCommentItem::SetBold,
                                  "The note shows in bold", "Bold"),
        BoolSetting<TCommentItem>("italic", AttributeOf("comment"), &TCommentItem::Italic,
                                  &TCommentItem::SetItalic, "The note shows in italics", "Italic"),
        BoolSetting<TCommentItem>("underline", AttributeOf("comment"), &TCommentItem::Underline,
                                  &TCommentItem::SetUnderline, "The note shows underlined", "Underline"),
    };
    return table;
}

void RegisterCommentItem(TItemRegistry& registry) {
    registry.Register<TCommentItem>("Comment", "Displays comment about surrounding structure",
                                    TItemCategory::Other, 890);
}
