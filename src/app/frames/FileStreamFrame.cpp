#include "frames/FileStreamFrame.h"

#include "frames/LineEndsList.h"
#include "frames/SelectFileDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

QStringList ReadTypeCaptions() {
    QStringList captions;
    for (const char* caption : TFileStreamItem::ReadTypeCaptions)
        captions << QString::fromUtf8(caption);
    return captions;
}

// How each read type cuts the file; the list's lines keep their short captions.
const char ReadTypeHint[] = "Line by line: a line ends at LF, so files with CR LF and with LF line ends "
                            "both give lines; each line keeps its line end, and a lone CR ends nothing.\n"
                            "Fixed size blocks: pieces of the length given, in bytes.\n"
                            "Separator: pieces that end with the text given, which they keep.";

} // namespace

TFileStreamFrame::TFileStreamFrame(TFileStreamItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace) {
    const TPathEdit path =
        Kit().PathEdit(this, "txtFile", "Button1", SettingOf<std::string>(item, "path"), SelectFileDialog());
    txtFile = Place(path.Edit, TRect{8, 32, 206, 21}, akLeft | akTop | akRight);
    Button1 = Place(path.Browse, TRect{220, 32, 21, 21}, akTop | akRight);
    cbReadType = Kit().List(this, "cbReadType", ReadTypeCaptions(), SettingOf<int>(item, "readtype"));
    cbReadType->setToolTip(QString::fromUtf8(ReadTypeHint));
    txtParam = Kit().Edit(this, "txtParam", SettingOf<std::string>(item, "readparam"));
    // The list as wide as its longest line needs in the font it is shown in; the parameter gives
    // up what the list takes beyond its designed width, and keeps its right edge, a margin inside
    // the panel's.
    const int listWidth = std::max(153, cbReadType->sizeHint().width());
    const int paramLeft = std::max(168, 8 + listWidth + 7);
    const int paramRight = TFileStreamItem::Geometry().Size.Width - 8;
    Place(cbReadType, TRect{8, 60, listWidth, 21}, akLeft | akTop);
    Place(txtParam, TRect{paramLeft, 60, paramRight - paramLeft, 21}, akLeft | akTop);
    cbLineEnds = LineEndsList(Kit(), this, item);
    PlaceAfterCaption("lblLineEnds", QStringLiteral("Line ends:"), cbLineEnds,
                      TRect{8, 88, paramRight - 8, 21}, akLeft | akTop);
}
