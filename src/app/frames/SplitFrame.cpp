/*
 * Binds the item's pattern to the pattern panel and adds a check button, which reads the pattern
 * at the click and so sees the latest edit.
 */
#include "frames/SplitFrame.h"

#include "PatternCheck.h"
#include "RegExpPanel.h"

TSplitFrame::TSplitFrame(TSplitItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    ToolButton("ToolButton1", TPicture9::Check, QStringLiteral("Check regular expression"),
               [this, &item] { ShowPatternCheck(Asker(), item.Pattern); });
    RegExpFrame1 = Place(Kit().PatternPanel(this, item, item.Pattern),
                         TRect{8, 32, 187, TRegExpPanel::DesignHeight}, akLeft | akTop | akRight);
}
