#pragma once

#include "ItemFrame.h"
#include "items/Index.h"

class QComboBox;
class QLineEdit;

// The panel of an index: the start value, the step, and the format with its pad width, each kept
// as typed until a run reads it.
class TIndexFrame : public TItemFrame {
    Q_OBJECT
public:
    TIndexFrame(TIndexItem& item, TWorkspace& workspace);

    QLineEdit* txtStart;
    QLineEdit* txtStep;
    QComboBox* cbFormat;
    QLineEdit* txtFormatLength;
};
