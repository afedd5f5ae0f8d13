#include "frames/TinyConstFrame.h"

#include "QtText.h"

#include <QLineEdit>

TTinyConstFrame::TTinyConstFrame(TTinyConstItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), txtVal(new QLineEdit(this)), FConstant(item) {
    Place(txtVal, TRect{8, 32, 102, 21}, akLeft | akTop | akRight);
    // Only the user's edits go to the model; a value with line breaks from a file stays whole.
    connect(txtVal, &QLineEdit::textEdited, this,
            [this](const QString& text) { FConstant.SetValue(FromQ(text)); });
}

void TTinyConstFrame::RefreshControls() {
    if (FromQ(txtVal->text()) != FConstant.Value()) txtVal->setText(ToQ(FConstant.Value()));
}
