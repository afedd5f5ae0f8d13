#pragma once

#include "ItemFrame.h"
#include "items/Constant.h"

class QCheckBox;
class TTextMemo;

// The panel of a constant: the text in a memo, word wrap, and buttons to copy the text to the
// clipboard, paste it from there and load it from a text file.
class TConstantFrame : public TItemFrame {
    Q_OBJECT
public:
    TConstantFrame(TConstantItem& item, TWorkspace& workspace);

    TTextMemo* txtDisplay;
    QCheckBox* cbWordWrap;

private:
    void CopyText();
    void PasteText();
    void LoadText();
    void SetText(const std::string& text);

    TConstantItem& FConstant;
};
