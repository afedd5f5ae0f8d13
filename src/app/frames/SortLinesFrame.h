#pragma once

#include "ItemFrame.h"
#include "items/SortLines.h"

class QLineEdit;
class QToolButton;

// The panel of a sort: the toggles for descending, numeric and ignoring case on the tool bar, the
// field to sort by and the byte between fields.
class TSortLinesFrame : public TItemFrame {
    Q_OBJECT
public:
    TSortLinesFrame(TSortLinesItem& item, TWorkspace& workspace);

    QToolButton* tbDescending;
    QToolButton* tbNumeric;
    QToolButton* tbIgnoreCase;
    QLineEdit* txtField;
    QLineEdit* txtSeparator;
};
