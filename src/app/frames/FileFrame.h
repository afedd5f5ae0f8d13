#pragma once

#include "ItemFrame.h"
#include "items/File.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The panel of the file item: the file's path, its browse button, the line ends it writes, and the
// ports that write to the file and read from it.
class TFileFrame : public TItemFrame {
    Q_OBJECT
public:
    TFileFrame(TFileItem& item, TWorkspace& workspace);

    QLineEdit* txtFile;
    QPushButton* Button1;
    QComboBox* cbLineEnds;
};
