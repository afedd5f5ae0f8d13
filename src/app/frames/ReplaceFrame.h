#pragma once

#include "ItemFrame.h"
#include "items/Replace.h"

class QCheckBox;
class TRegExpPanel;
class TTextMemo;

// The panel of the replace item: the pattern with all three options, the button that checks it,
// and the replacement text in a memo with its word wrap.
class TReplaceFrame : public TItemFrame {
    Q_OBJECT
public:
    TReplaceFrame(TReplaceItem& item, TWorkspace& workspace);

    TRegExpPanel* RegExpFrame1;
    TTextMemo* txtReplace;
    QCheckBox* cbWordWrap;
};
