#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

// A note on the workspace: a text with bold, italic and underline for the whole of it, and a lock
// that makes it read-only. It has no ports and takes no part in runs.
class TCommentItem : public TBaseItem {
public:
    static constexpr const char* KindName = "comment";
    TCommentItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TCommentItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    // The comment, with CR LF line ends.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);

    // Locked: the text is read-only and the style buttons are disabled.
    bool Locked() const { return FLocked; }
    void SetLocked(bool locked);
    bool StylesEnabled() const { return !FLocked; }

    bool Bold() const { return FBold; }
    void SetBold(bool bold);
    bool Italic() const { return FItalic; }
    void SetItalic(bool italic);
    bool Underline() const { return FUnderline; }
    void SetUnderline(bool underline);

private:
    void SetFlag(bool& flag, bool value);

    std::string FText;
    bool FLocked = false;
    bool FBold = false;
    bool FItalic = false;
    bool FUnderline = false;
};

class TItemRegistry;
void RegisterCommentItem(TItemRegistry& registry);
