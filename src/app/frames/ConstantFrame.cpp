/*
 * Shows the constant's text in a memo bound to its setting, with buttons that copy, paste and
 * load. Copy reads the item and not the memo. Paste and load both end in SetText, which hands the
 * change to the editor.
 */
#include "frames/ConstantFrame.h"

#include "ItemEditor.h"
#include "TextCommands.h"
#include "TextMemo.h"

#include <QCheckBox>

TConstantFrame::TConstantFrame(TConstantItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FConstant(item) {
    ToolButton("ToolButton1", TPicture9::Copy, QStringLiteral("Copy data to clipboard"),
               [this] { CopyText(); });
    ToolButton("ToolButton3", TPicture9::Paste, QStringLiteral("Paste data from clipboard"),
               [this] { PasteText(); });
    ToolButton("ToolButton2", TPicture9::Load, QStringLiteral("Load data from file"), [this] { LoadText(); });
    txtDisplay = Place(Kit().Memo(this, "txtDisplay", SettingOf<std::string>(item, "value")),
                       TRect{8, 32, 195, 131}, akLeft | akTop | akRight | akBottom);
    cbWordWrap = Place(Kit().WordWrapBox(this, txtDisplay, SettingOf<bool>(item, "wrap")),
                       TRect{64, 170, 129, 17}, akLeft | akRight | akBottom);
    KeepCaptionWhole(cbWordWrap, txtDisplay);
}

void TConstantFrame::CopyText() {
    CopyTextToClipboard(Clipboard(), FConstant.Text());
}

void TConstantFrame::PasteText() {
    SetText(TextFromClipboard(Clipboard()));
}

void TConstantFrame::LoadText() {
    // No text means no edit, and the constant stays as it was. An empty text is still a text and
    // replaces the old one.
    if (std::optional<std::string> text = LoadTextFile(Asker())) SetText(*text);
}

// A text a button brings is one edit of the memo.
void TConstantFrame::SetText(const std::string& text) {
    // The function refers to the caller's text without copying it, so it must run before this call
    // returns.
    Editor().EditValue(FConstant, txtDisplay, false, [this, &text] { FConstant.SetText(text); });
}
