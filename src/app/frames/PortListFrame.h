#pragma once

#include "ItemFrame.h"
#include "items/PortListItem.h"

class QToolButton;

// The panel of a kind that makes one side's ports itself: a button that adds a port and one that
// removes the last, both refused during a run. Remove is enabled only above two ports, add only
// below the most a list may have. The ports and the height follow the model.
class TPortListFrame : public TItemFrame {
    Q_OBJECT
public:
    // The two buttons' names and hints, which say which side the ports are on.
    struct TPortButtons {
        const char* AddName;
        const char* AddHint;
        const char* RemoveName;
        const char* RemoveHint;
    };

    TPortListFrame(TPortListItem& item, TWorkspace& workspace, const TPortButtons& buttons);

    QToolButton* AddButton;
    QToolButton* RemoveButton;

private:
    TPortListItem& FPortList;
};
