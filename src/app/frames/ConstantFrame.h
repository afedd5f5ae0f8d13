#pragma once

#include "ItemFrame.h"
#include "items/Constant.h"

#include <string>

class QCheckBox;
class TTextMemo;

// The panel of a constant: the text in a memo, word wrap, and buttons to copy the text to the
// clipboard, paste it from there and load it from a text file.
class TConstantFrame : public TItemFrame {
public:
    TConstantFrame(TConstantItem& item, TWorkspace& workspace);

    TTextMemo* txtDisplay;
    QCheckBox* cbWordWrap;

protected:
    void RefreshControls() override;

private:
    void ToolButton1Click(); // copy
    void ToolButton3Click(); // paste
    void ToolButton2Click(); // load
    void txtDisplayChange();
    void cbWordWrapClick(bool checked);

    TConstantItem& FConstant;
    std::string FShown; // the model text the memo shows
};
