/*
 * Makes the list of line ends that the file panels share, so that captions, hint and setting are
 * the same on each. The caller places the list and gives it its caption.
 */
#include "frames/LineEndsList.h"

#include "PanelKit.h"
#include "items/FileBaseItem.h"

#include <QComboBox>

namespace {

const char LineEndsHint[] =
    "The line ends of what the item writes.\n"
    "Unchanged: every byte as it reaches the item.\n"
    "LF: every CR LF is written as LF.\n"
    "CR LF: every LF is written as CR LF.\n"
    "A CR that no LF follows ends no line and is written as it is. The entries passed on keep "
    "their line ends.";

} // namespace

QComboBox* LineEndsList(TPanelKit& kit, QWidget* parent, TFileBaseItem& item) {
    QStringList captions;
    for (const char* caption : TFileBaseItem::LineEndsCaptions)
        captions << QString::fromUtf8(caption);
    // The setting is an int, so the lines must stay in the order of LineEndsCaptions.
    QComboBox* list = kit.List(parent, "cbLineEnds", captions, SettingOf<int>(item, "lineEnds"));
    list->setToolTip(QString::fromUtf8(LineEndsHint));
    return list;
}
