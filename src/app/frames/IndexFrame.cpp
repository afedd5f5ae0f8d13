/*
 * Lays out two rows of fields, each bound to one setting of the item. The numbers are bound as
 * strings, so the edits need no conversion and a half-typed value is kept.
 */
#include "frames/IndexFrame.h"

#include <QComboBox>
#include <QLineEdit>

TIndexFrame::TIndexFrame(TIndexItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    txtStart = Place(Kit().Edit(this, "txtStart", SettingOf<std::string>(item, "indexStart")),
                     TRect{8, 48, 73, 21}, akLeft | akTop);
    txtStep = Place(Kit().Edit(this, "txtStep", SettingOf<std::string>(item, "indexStep")),
                    TRect{88, 48, 73, 21}, akLeft | akTop);
    QStringList formats;
    // The lines keep the order of FormatNames, because the setting holds a number and not the
    // name.
    for (const char* name : TIndexItem::FormatNames)
        formats << QString::fromUtf8(name);
    cbFormat = Place(Kit().List(this, "cbFormat", formats, SettingOf<int>(item, "indexFormat")),
                     TRect{8, 88, 121, 21}, akLeft | akTop);
    txtFormatLength =
        Place(Kit().Edit(this, "txtFormatLength", SettingOf<std::string>(item, "indexFormatLength")),
              TRect{136, 88, 25, 21}, akLeft | akTop);
    // The captions come last, as each takes the widget it belongs to. The pad width has none and
    // stands beside the format list.
    Caption("Label1", QStringLiteral("Start"), 8, 32, txtStart);
    Caption("Label2", QStringLiteral("Step"), 88, 32, txtStep);
    Caption("Label3", QStringLiteral("Format"), 8, 72, cbFormat);
}
