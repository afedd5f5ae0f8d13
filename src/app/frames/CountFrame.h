#pragma once

#include "ItemFrame.h"
#include "items/Count.h"

class QLabel;

// The panel of a count: the number of entries that passed in large print, with the count of
// every answer by state in its tool tip. During a run it shows at the window's pace, and at the
// end exactly.
class TCountFrame : public TItemFrame {
    Q_OBJECT
public:
    TCountFrame(TCountItem& item, TWorkspace& workspace);

    QLabel* txtTotal;

protected:
    void ShowModel() override;

private:
    TCountItem& FCount;
};
