#pragma once

#include "frames/PortListFrame.h"
#include "items/Multiply.h"

// The panel of Multiply: outputs added and removed by the buttons.
class TMultiplyFrame : public TPortListFrame {
    Q_OBJECT
public:
    TMultiplyFrame(TMultiplyItem& item, TWorkspace& workspace);
};
