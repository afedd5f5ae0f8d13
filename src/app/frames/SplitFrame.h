#pragma once

#include "ItemFrame.h"
#include "items/Split.h"

class TRegExpPanel;

// The panel of the split item: the pattern with two of its options (splitting always finds every
// match) and the button that checks the pattern.
class TSplitFrame : public TItemFrame {
    Q_OBJECT
public:
    TSplitFrame(TSplitItem& item, TWorkspace& workspace);

    TRegExpPanel* RegExpFrame1;
};
