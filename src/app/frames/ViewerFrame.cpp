/*
 * Shows the text of a viewer item in a read-only memo and keeps up with it while a run adds to it.
 * ShowModel compares the model's replace count and showable length with what it showed last, then
 * does nothing, appends the new bytes or sets the whole text again. Copy and save take the item's
 * own text, not the memo's.
 */
#include "frames/ViewerFrame.h"

#include "QtText.h"
#include "TextCommands.h"
#include "TextMemo.h"
#include "framework/Structure.h"
#include "framework/TextRules.h"

#include <QCheckBox>
#include <QTextCursor>

#include <algorithm>

namespace {

// Puts the user's caret and selection back after the text changed under them.
class TKeptSelection {
public:
    // Plain numbers are kept because a live cursor would move with the change: setPlainText sends
    // it to the start, and text added at the end pushes a caret that stands there.
    explicit TKeptSelection(QPlainTextEdit& memo)
        : FMemo(memo), FAnchor(memo.textCursor().anchor()), FPosition(memo.textCursor().position()) {}
    ~TKeptSelection() {
        QTextCursor cursor = FMemo.textCursor();
        // characterCount includes the closing paragraph mark, so "abc" counts 4 and its last
        // position is 3. A shorter new text pulls both ends back to that.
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

TViewerFrame::TViewerFrame(TViewerItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FViewer(item) {
    ToolButton("ToolButton1", TPicture9::Copy, QStringLiteral("Copy data to clipboard"),
               [this] { CopyText(); });
    ToolButton("ToolButton2", TPicture9::Save, QStringLiteral("Save data to file"), [this] { SaveText(); });
    // The memo shows the run's text; it is not an edit of the model.
    txtDisplay = Place(new TTextMemo(this), TRect{8, 32, 195, 131}, akLeft | akTop | akRight | akBottom);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setAccessibleName(QStringLiteral("Text"));
    txtDisplay->setReadOnly(true);
    txtDisplay->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    cbWordWrap = Place(Kit().WordWrapBox(this, txtDisplay, SettingOf<bool>(item, "wrap")),
                       TRect{64, 170, 129, 17}, akLeft | akRight | akBottom);
    KeepCaptionWhole(cbWordWrap, txtDisplay);
}

void TViewerFrame::ShowModel() {
    const std::string& text = FViewer.Text();
    const bool final = !FViewer.Structure() || !FViewer.Structure()->Engine().Running;
    const size_t showable = ShowableLength(text, final);
    // With the count unchanged and no fewer bytes, the shown part still stands: 100 shown and 140
    // showable appends bytes 100 to 139.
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

void TViewerFrame::CopyText() {
    CopyTextToClipboard(Clipboard(), FViewer.Text());
}

void TViewerFrame::SaveText() {
    SaveTextFile(Asker(), FViewer.Text());
}
