#include "KitGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Cell editors that hand on every keystroke, not only the text they hold when they close.
class TTypedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TTypedCellDelegate(TKitGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, line, [this, line] { FGrid.CommitTyped(line); });
        return editor;
    }

private:
    TKitGrid& FGrid;
};

} // namespace

TKitGrid::TKitGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {
    setItemDelegate(new TTypedCellDelegate(*this));
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(true);
}

void TKitGrid::CommitTyped(QWidget* editor) {
    FTyping = true;
    commitData(editor);
    FTyping = false;
}

void TKitGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if (event->key() == Qt::Key_Insert && plain) {
        Q_EMIT RowInsertAsked(std::max(row, 0));
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        if (row >= 0) Q_EMIT RowDeleteAsked(row);
    } else {
        // Down on the last row asks for a row after it first, then moves into it.
        if (event->key() == Qt::Key_Down && plain && row == rowCount() - 1) Q_EMIT RowInsertAsked(rowCount());
        QTableWidget::keyPressEvent(event);
    }
}

bool TKitGrid::AtLastCell() const {
    return currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1;
}

bool TKitGrid::AtFirstCell() const {
    return currentRow() == 0 && currentColumn() == 0;
}

// Tab does not wrap around from the last cell to the first, where the next keys typed would
// replace a text the user did not mean: it leaves the grid, as Shift+Tab does from the first.
QModelIndex TKitGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if ((action == MoveNext && AtLastCell()) || (action == MovePrevious && AtFirstCell()))
        return QModelIndex();
    return QTableWidget::moveCursor(action, modifiers);
}

// Tab in the last cell's editor leaves the grid too, not only the editor.
void TKitGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && AtLastCell()) ||
                         (hint == QAbstractItemDelegate::EditPreviousItem && AtFirstCell());
    QTableWidget::closeEditor(editor, hint);
    if (leaving) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

#include "KitGrid.moc"
