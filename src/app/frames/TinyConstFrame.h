#pragma once

#include "ItemFrame.h"
#include "items/ConstSmall.h"

class QLineEdit;

// The panel of a small constant: one line of text beside the output port.
class TTinyConstFrame : public TItemFrame {
    Q_OBJECT
public:
    TTinyConstFrame(TTinyConstItem& item, TWorkspace& workspace);

    QLineEdit* txtVal;
};
