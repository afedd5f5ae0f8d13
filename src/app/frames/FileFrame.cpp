/*
 * Builds the path edit and its browse button as a pair from one kit call, then the list of line
 * ends under them. When the panel widens, the edit stretches and the button keeps its distance
 * from the right edge.
 */
#include "frames/FileFrame.h"

#include "frames/LineEndsList.h"
#include "frames/SelectFileDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TFileFrame::TFileFrame(TFileItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    const TPathEdit path =
        Kit().PathEdit(this, "txtFile", "Button1", SettingOf<std::string>(item, "path"), SelectFileDialog());
    txtFile = Place(path.Edit, TRect{8, 32, 134, 21}, akLeft | akTop | akRight);
    Button1 = Place(path.Browse, TRect{148, 32, 21, 21}, akTop | akRight);
    cbLineEnds = LineEndsList(Kit(), this, item);
    PlaceAfterCaption("lblLineEnds", QStringLiteral("Line ends:"), cbLineEnds, TRect{8, 60, 161, 21},
                      akLeft | akTop);
}
