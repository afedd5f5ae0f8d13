#include "frames/ViewerFrame.h"

#include "QtText.h"
#include "TextFiles.h"
#include "Workspace.h"
#include "frames/TextMemo.h"
#include "framework/Structure.h"

#include <QCheckBox>
#include <QTextCursor>

#include <algorithm>

namespace {

const TFileDialogOptions TextFileDialog{QStringLiteral("Text file (*.txt);;All files (*.*)"),
                                        QStringLiteral("txt")};

// The length of the UTF-8 sequence a lead byte begins; 1 for anything else.
size_t SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Puts the user's caret and selection back after the text changed under them.
class TKeptSelection {
public:
    explicit TKeptSelection(QPlainTextEdit& memo)
        : FMemo(memo), FAnchor(memo.textCursor().anchor()), FPosition(memo.textCursor().position()) {}
    ~TKeptSelection() {
        QTextCursor cursor = FMemo.textCursor();
        const int end = FMemo.document()->characterCount() - 1;
        cursor.setPosition(std::min(FAnchor, end));
        cursor.setPosition(std::min(FPosition, end), QTextCursor::KeepAnchor);
        FMemo.setTextCursor(cursor);
    }

private:
    QPlainTextEdit& FMemo;
    int FAnchor;
    int FPosition;
};

} // namespace

size_t ShowableLength(const std::string& text, bool final) {
    size_t n = text.size();
    if (final || n == 0) return n;
    if (text[n - 1] == '\r') --n;
    size_t lead = n;
    while (lead > 0 && n - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0 && lead - 1 + SequenceLength(static_cast<unsigned char>(text[lead - 1])) > n)
        return lead - 1;
    return n;
}

TViewerFrame::TViewerFrame(TViewerItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), txtDisplay(new TTextMemo(this)),
      cbWordWrap(new QCheckBox(QStringLiteral("Word wrap"), this)), FViewer(item) {
    AddToolButton(4, QStringLiteral("Copy data to clipboard"), [this] { ToolButton1Click(); });
    AddToolButton(3, QStringLiteral("Save data to file"), [this] { ToolButton2Click(); });
    txtDisplay->setReadOnly(true);
    txtDisplay->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Place(txtDisplay, TRect{8, 32, 195, 131}, akLeft | akTop | akRight | akBottom);
    Place(cbWordWrap, TRect{64, 170, 129, 17}, akLeft | akRight | akBottom);
    connect(cbWordWrap, &QCheckBox::toggled, this, [this](bool checked) { cbWordWrapClick(checked); });
}

void TViewerFrame::RefreshControls() {
    cbWordWrap->setChecked(FViewer.WordWrap());
    txtDisplay->SetWordWrap(FViewer.WordWrap());
    ShowText();
}

void TViewerFrame::ShowText() {
    const std::string& text = FViewer.Text();
    const bool final = !FViewer.Structure() || !FViewer.Structure()->Running;
    const size_t showable = ShowableLength(text, final);
    const bool replaced = FViewer.ReplaceCount() != FShownReplaceCount || showable < FShownLength;
    if (!replaced && showable == FShownLength) return;
    TKeptSelection kept(*txtDisplay);
    if (replaced) {
        txtDisplay->setPlainText(ToDisplayText(text.substr(0, showable)));
    } else {
        QTextCursor end(txtDisplay->document());
        end.movePosition(QTextCursor::End);
        end.insertText(ToDisplayText(text.substr(FShownLength, showable - FShownLength)));
    }
    FShownReplaceCount = FViewer.ReplaceCount();
    FShownLength = showable;
}

void TViewerFrame::cbWordWrapClick(bool checked) {
    if (!Refreshing()) FViewer.SetWordWrap(checked);
}

void TViewerFrame::ToolButton1Click() {
    TClipboardService& clipboard = *FViewer.Structure()->Clipboard;
    clipboard.Clear();
    clipboard.SetText(FViewer.Text());
}

void TViewerFrame::ToolButton2Click() {
    const QString name = Workspace().Asker().SaveFileName(TextFileDialog, QString());
    if (name.isEmpty()) return;
    WriteFileBytes(FromQ(name), FViewer.Text());
}
