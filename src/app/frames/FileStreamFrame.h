#pragma once

#include "ItemFrame.h"
#include "items/FileStream.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The panel of the large file item: the file item's path and browse button, how the file is cut
// when read (the read type and its parameter: a block length or a separator), and the line ends it
// writes.
class TFileStreamFrame : public TItemFrame {
    Q_OBJECT
public:
    TFileStreamFrame(TFileStreamItem& item, TWorkspace& workspace);

    QLineEdit* txtFile;
    QPushButton* Button1;
    QComboBox* cbReadType;
    QLineEdit* txtParam;
    QComboBox* cbLineEnds;
};
