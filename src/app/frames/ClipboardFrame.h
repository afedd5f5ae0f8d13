#pragma once

#include "ItemFrame.h"
#include "items/Clipboard.h"

// The panel of the clipboard item: its one port and a button that empties the clipboard.
class TClipboardFrame : public TItemFrame {
    Q_OBJECT
public:
    TClipboardFrame(TClipboardItem& item, TWorkspace& workspace);
};
