#pragma once

#include "frames/PortListFrame.h"
#include "items/MultiInputItem.h"

// The panel of Join and Sequence: inputs added and removed by the buttons.
class TMultiInputFrame : public TPortListFrame {
    Q_OBJECT
public:
    TMultiInputFrame(TMultiInputItem& item, TWorkspace& workspace);
};
