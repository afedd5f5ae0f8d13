#include "frames/SplitFrame.h"

#include "PatternCheck.h"
#include "RegExpPanel.h"

TSplitFrame::TSplitFrame(TSplitItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    ToolButton("ToolButton1", 7, QStringLiteral("Check regular expression"),
               [this, &item] { ShowPatternCheck(Asker(), item.RegExpFrame1); });
    RegExpFrame1 = Place(Kit().PatternPanel(this, item.RegExpFrame1),
                         TRect{8, 32, 187, TRegExpPanel::DesignHeight}, akLeft | akTop | akRight);
}
