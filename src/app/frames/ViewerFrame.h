#pragma once

#include "ItemFrame.h"
#include "items/Viewer.h"

#include <cstdint>
#include <string>

class QCheckBox;
class TTextMemo;

// The panel of a viewer: what the last run brought, read-only, with word wrap and buttons to copy
// it to the clipboard or save it to a text file. During a run the memo grows by appending.
class TViewerFrame : public TItemFrame {
    Q_OBJECT
public:
    TViewerFrame(TViewerItem& item, TWorkspace& workspace);

    TTextMemo* txtDisplay;
    QCheckBox* cbWordWrap;

protected:
    void ShowModel() override;

private:
    void CopyText();
    void SaveText();

    TViewerItem& FViewer;
    uint64_t FShownReplaceCount = 0;
    size_t FShownLength = 0; // bytes of the model text the memo shows
};
