/*
 * Stacks the pattern panel, the replacement memo and its word wrap box. The memo takes the extra
 * height when the panel grows, and the box stays at the bottom.
 */
#include "frames/ReplaceFrame.h"

#include "PatternCheck.h"
#include "RegExpPanel.h"
#include "TextMemo.h"

#include <QCheckBox>

TReplaceFrame::TReplaceFrame(TReplaceItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    // The item is captured by reference, so the check gets the pattern as it is at the click, not
    // as it was when the panel was built.
    ToolButton("ToolButton1", TPicture9::Check, QStringLiteral("Check regular expression"),
               [this, &item] { ShowPatternCheck(Asker(), item.Pattern); });
    RegExpFrame1 = Place(Kit().PatternPanel(this, item, item.Pattern),
                         TRect{8, 32, 215, TRegExpPanel::DesignHeight}, akLeft | akTop | akRight);
    txtReplace = Place(Kit().Memo(this, "txtReplace", SettingOf<std::string>(item, "replace")),
                       TRect{8, 76, 215, 42}, akLeft | akTop | akRight | akBottom);
    cbWordWrap = Place(Kit().WordWrapBox(this, txtReplace, SettingOf<bool>(item, "wrap")),
                       TRect{120, 125, 95, 17}, akLeft | akRight | akBottom);
}
