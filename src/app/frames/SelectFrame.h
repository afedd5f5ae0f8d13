#pragma once

#include "ItemFrame.h"
#include "items/Select.h"

class TRegExpPanel;

// The panel of the select item: the pattern with two of its options (matching is always
// global) and the button that checks the pattern.
class TSelectFrame : public TItemFrame {
    Q_OBJECT
public:
    TSelectFrame(TSelectItem& item, TWorkspace& workspace);

    TRegExpPanel* RegExpFrame1;
};
