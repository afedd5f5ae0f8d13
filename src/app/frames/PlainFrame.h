#pragma once

#include "ItemFrame.h"

// The frame of a kind that has no panel of its own: the base panel with the kind's title and
// ports, so that every item loads, links and runs in the window.
class TPlainFrame : public TItemFrame {
    Q_OBJECT
public:
    TPlainFrame(TBaseItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {}
};
