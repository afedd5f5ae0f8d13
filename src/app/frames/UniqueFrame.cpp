/*
 * Builds the panel of a unique item from two controls, a case toggle on the tool bar and a mode
 * list, each tied by name to a setting of the item.
 */
#include "frames/UniqueFrame.h"

#include <QComboBox>
#include <QToolButton>

namespace {

const char ModeHint[] =
    "All: an entry the first time it is seen.\n"
    "Adjacent: an entry that differs from the one before.\n"
    "Count: each entry once when the input has ended, after the number of times it came.\n"
    "The entries left out go to \"duplicates\".";

} // namespace

TUniqueFrame::TUniqueFrame(TUniqueItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    tbIgnoreCase = ToolToggle("tbIgnoreCase", TPicture9::LetterCase, SettingOf<bool>(item, "ignoreCase"));
    QStringList modes;
    // The list keeps the order of ModeCaptions and is tied to "mode" as an int, so the order of
    // the captions matters.
    for (const char* caption : TUniqueItem::ModeCaptions)
        modes << QString::fromUtf8(caption);
    cbMode = Place(Kit().List(this, "cbMode", modes, SettingOf<int>(item, "mode")), TRect{8, 48, 105, 21},
                   akLeft | akTop);
    cbMode->setToolTip(QString::fromUtf8(ModeHint));
    Caption("lblMode", QStringLiteral("Mode"), 8, 32, cbMode);
}
