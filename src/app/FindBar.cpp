/*
 * Steps through the structure's items that match the text in a field, and selects the one reached
 * in the workspace. Typing, the buttons, Enter and the public GoNext and GoPrevious all lead to
 * Go, which searches anew, works out an index from the item last gone to, and hands it to GoTo to
 * select, scroll and count. FCurrent carries the place from one step to the next; setting it to
 * null makes the next step start from an end of the list.
 */
#include "FindBar.h"

#include "ItemSearch.h"
#include "Workspace.h"
#include "framework/Structure.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <algorithm>

TFindBar::TFindBar(TStructure& structure, TWorkspace& workspace, QWidget* parent)
    : QToolBar(QStringLiteral("Find"), parent), FStructure(structure), FWorkspace(workspace),
      FField(new QLineEdit(this)), FCount(new QLabel(this)) {
    setObjectName(QStringLiteral("tbFind"));
    setMovable(false);
    setFloatable(false);
    // The bar comes and goes by Find and Escape, not from the tool bars' menu.
    toggleViewAction()->setVisible(false);
    auto* caption = new QLabel(QStringLiteral("Find:"), this);
    caption->setBuddy(FField);
    FField->setObjectName(QStringLiteral("edFind"));
    FField->setAccessibleName(QStringLiteral("Find"));
    FField->setToolTip(
        QStringLiteral("Captions, kinds and setting texts; Enter or F3 goes to the next match"));
    FField->setClearButtonEnabled(true);
    FField->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    FField->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    // The filter sees the field's key presses before the field does, which is how Escape and Enter
    // reach the bar.
    FField->installEventFilter(this);
    FCount->setObjectName(QStringLiteral("lblFindCount"));
    // Wide enough for five-digit counts, so the label need not grow as the numbers do.
    FCount->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000 of 00000")) + 12);
    addWidget(caption);
    addWidget(FField);
    QAction* previous = addAction(QStringLiteral("Previous"), this, [this] { GoPrevious(); });
    previous->setObjectName(QStringLiteral("aFindPreviousButton"));
    previous->setToolTip(QStringLiteral("Go to the item found before (Shift+F3)"));
    QAction* next = addAction(QStringLiteral("Next"), this, [this] { GoNext(); });
    next->setObjectName(QStringLiteral("aFindNextButton"));
    next->setToolTip(QStringLiteral("Go to the next item found (F3)"));
    addWidget(FCount);
    QAction* close = addAction(QStringLiteral("Close"), this, [this] { Close(); });
    close->setObjectName(QStringLiteral("aFindClose"));
    close->setToolTip(QStringLiteral("Close the find bar (Escape)"));
    // textEdited comes from the user's editing, not from setText, so text set by the program
    // starts no search.
    connect(FField, &QLineEdit::textEdited, this, [this] { TextEdited(); });
    hide();
}

void TFindBar::Open() {
    QWidget* focus = QApplication::focusWidget();
    // Noted only when the bar was hidden and the focus lay outside it. A second Find while the bar
    // is up keeps the first widget, so Close still returns there.
    if (!isVisible() && focus && !isAncestorOf(focus)) FFocusBefore = focus;
    show();
    FField->setFocus(Qt::ShortcutFocusReason);
    FField->selectAll();
}

void TFindBar::Close() {
    hide();
    // The QPointer turns null when its widget is destroyed; the workspace takes the focus then.
    if (FFocusBefore)
        FFocusBefore->setFocus(Qt::OtherFocusReason);
    else
        FWorkspace.setFocus(Qt::OtherFocusReason);
}

void TFindBar::GoNext() {
    Go(1);
}

void TFindBar::GoPrevious() {
    Go(-1);
}

QString TFindBar::CountText() const {
    return FCount->text();
}

// Typing goes to the first match, as the user reads the field from the start.
void TFindBar::Forget() {
    // The old items may be deleted, and a new one could get the same address, so the pointer must
    // not be compared again.
    FCurrent = nullptr;
    ShowCount(QString());
}

void TFindBar::TextEdited() {
    // With no place kept, Go(1) takes index 0, so each edit starts over at the first match.
    FCurrent = nullptr;
    Go(1);
}

// The matches are found again at every step: items come, go and change between them.
void TFindBar::Go(int step) {
    if (FField->text().isEmpty()) {
        ShowCount(QString());
        // A field emptied by typing already has the focus, and Open is not needed there; from
        // elsewhere, F3 without a text brings the bar up.
        if (!isVisible() || !FField->hasFocus()) Open();
        return;
    }
    show();
    const std::vector<TBaseItem*> matches = FindItems(FStructure, FField->text());
    if (matches.empty()) {
        FCurrent = nullptr;
        ShowCount(QStringLiteral("No match"));
        return;
    }
    // The search finds nothing when the item was deleted, no longer matches, or FCurrent is null.
    // A step forward then takes the first match and a step back the last.
    const auto at = std::find(matches.begin(), matches.end(), FCurrent);
    const int count = int(matches.size());
    int index = step > 0 ? 0 : count - 1;
    // The added count keeps the index from going negative: of 5 matches, one back from 0 is -1 % 5
    // = -1, plus 5 is 4; one on from 4 is 5 % 5 = 0.
    if (at != matches.end()) index = ((int(at - matches.begin()) + step) % count + count) % count;
    GoTo(matches, size_t(index));
}

void TFindBar::GoTo(const std::vector<TBaseItem*>& matches, size_t index) {
    TBaseItem* item = matches[index];
    FCurrent = item;
    FWorkspace.SelectItem(item, false);
    FWorkspace.ScrollIntoView(*item);
    ShowCount(QStringLiteral("%1 of %2").arg(index + 1).arg(matches.size()));
}

// A screen reader hears the count as the field's description.
void TFindBar::ShowCount(const QString& text) {
    FCount->setText(text);
    FField->setAccessibleDescription(text);
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        // Key_Return is the main key, Key_Enter the one on the keypad. Returning true keeps the
        // press from the field.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Go(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
