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
public:
    TViewerFrame(TViewerItem& item, TWorkspace& workspace);

    TTextMemo* txtDisplay;
    QCheckBox* cbWordWrap;

protected:
    void RefreshControls() override;

private:
    void ToolButton1Click(); // copy
    void ToolButton2Click(); // save
    void cbWordWrapClick(bool checked);
    void ShowText();

    TViewerItem& FViewer;
    uint64_t FShownReplaceCount = 0;
    size_t FShownLength = 0; // bytes of the model text the memo shows
};

// How much of a growing text can be shown now: all of it when the text is final, otherwise up to
// the last whole character, holding back a CR whose LF may still come.
size_t ShowableLength(const std::string& text, bool final);
