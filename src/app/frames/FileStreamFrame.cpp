#include "frames/FileStreamFrame.h"

#include "frames/SelectFileDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TFileStreamFrame::TFileStreamFrame(TFileStreamItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace) {
    const TPathEdit path = Kit().PathEdit(
        this, "txtFile", "Button1",
        SettingOf<std::string>(item, &TFileStreamItem::Path, &TFileStreamItem::SetPath), SelectFileDialog());
    txtFile = Place(path.Edit, TRect{8, 32, 206, 21}, akLeft | akTop | akRight);
    Button1 = Place(path.Browse, TRect{220, 32, 21, 21}, akTop | akRight);
    QStringList readTypes;
    for (const char* caption : TFileStreamItem::ReadTypeCaptions)
        readTypes << QString::fromUtf8(caption);
    cbReadType =
        Place(Kit().List(this, "cbReadType", readTypes,
                         SettingOf<int>(item, &TFileStreamItem::ReadType, &TFileStreamItem::SetReadType)),
              TRect{8, 60, 153, 21}, akLeft | akTop);
    txtParam = Place(
        Kit().Edit(this, "txtParam",
                   SettingOf<std::string>(item, &TFileStreamItem::ReadParam, &TFileStreamItem::SetReadParam)),
        TRect{168, 60, 73, 21}, akLeft | akTop);
}
