#pragma once

#include "ItemFrame.h"
#include "items/Unique.h"

class QComboBox;
class QToolButton;

// The panel of a unique: which entries it lets through, and the toggle for ignoring case on the
// tool bar.
class TUniqueFrame : public TItemFrame {
    Q_OBJECT
public:
    TUniqueFrame(TUniqueItem& item, TWorkspace& workspace);

    QToolButton* tbIgnoreCase;
    QComboBox* cbMode;
};
