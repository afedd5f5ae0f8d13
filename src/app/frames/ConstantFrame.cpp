#include "frames/ConstantFrame.h"

#include "QtText.h"
#include "TextFiles.h"
#include "Workspace.h"
#include "frames/TextMemo.h"

#include <QCheckBox>

namespace {

const TFileDialogOptions TextFileDialog{QStringLiteral("Text file (*.txt);;All files (*.*)"),
                                        QStringLiteral("txt")};

} // namespace

TConstantFrame::TConstantFrame(TConstantItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), txtDisplay(new TTextMemo(this)),
      cbWordWrap(new QCheckBox(QStringLiteral("Word wrap"), this)), FConstant(item) {
    AddToolButton(4, QStringLiteral("Copy data to clipboard"), [this] { ToolButton1Click(); });
    AddToolButton(5, QStringLiteral("Paste data from clipboard"), [this] { ToolButton3Click(); });
    AddToolButton(11, QStringLiteral("Load data from file"), [this] { ToolButton2Click(); });
    Place(txtDisplay, TRect{8, 32, 195, 131}, akLeft | akTop | akRight | akBottom);
    Place(cbWordWrap, TRect{64, 170, 129, 17}, akLeft | akRight | akBottom);
    connect(txtDisplay, &QPlainTextEdit::textChanged, this, [this] { txtDisplayChange(); });
    connect(cbWordWrap, &QCheckBox::toggled, this, [this](bool checked) { cbWordWrapClick(checked); });
}

void TConstantFrame::RefreshControls() {
    cbWordWrap->setChecked(FConstant.WordWrap());
    txtDisplay->SetWordWrap(FConstant.WordWrap());
    if (FConstant.Text() == FShown) return;
    FShown = FConstant.Text();
    txtDisplay->setPlainText(ToDisplayText(FShown));
}

void TConstantFrame::txtDisplayChange() {
    if (Refreshing()) return;
    FShown = FromDisplayText(txtDisplay->toPlainText());
    FConstant.SetText(FShown);
}

void TConstantFrame::cbWordWrapClick(bool checked) {
    if (!Refreshing()) FConstant.SetWordWrap(checked);
}

void TConstantFrame::ToolButton1Click() {
    TClipboardService& clipboard = *FConstant.Structure()->Clipboard;
    clipboard.Clear();
    clipboard.SetText(FConstant.Text());
}

void TConstantFrame::ToolButton3Click() {
    FConstant.SetText(NormalizeLineEnds(FConstant.Structure()->Clipboard->GetText()));
}

void TConstantFrame::ToolButton2Click() {
    const QString name = Workspace().Asker().OpenFileName(TextFileDialog, QString());
    if (name.isEmpty()) return;
    FConstant.SetText(TextFromFileBytes(ReadFileBytes(FromQ(name))));
}
