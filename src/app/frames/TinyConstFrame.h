#pragma once

#include "ItemFrame.h"
#include "items/ConstSmall.h"

class QLineEdit;

// The panel of a small constant: one line of text beside the output port.
class TTinyConstFrame : public TItemFrame {
public:
    TTinyConstFrame(TTinyConstItem& item, TWorkspace& workspace);

    QLineEdit* txtVal;

protected:
    void RefreshControls() override;

private:
    TTinyConstItem& FConstant;
};
