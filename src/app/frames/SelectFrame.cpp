/*
 * Gives the item's RegExpFrame1 both to the pattern panel and to the check button, so the button
 * checks the very pattern that the panel edits.
 */
#include "frames/SelectFrame.h"

#include "PatternCheck.h"
#include "RegExpPanel.h"

TSelectFrame::TSelectFrame(TSelectItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    ToolButton("ToolButton1", 7, QStringLiteral("Check regular expression"),
               [this, &item] { ShowPatternCheck(Asker(), item.RegExpFrame1); });
    RegExpFrame1 = Place(Kit().PatternPanel(this, item.RegExpFrame1),
                         TRect{8, 32, 201, TRegExpPanel::DesignHeight}, akLeft | akTop | akRight);
}
