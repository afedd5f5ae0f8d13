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
    if (event->key() == Qt::Key_Down && modifiers == Qt::NoModifier && row == rowCount() - 1) {
        Q_EMIT RowInsertAsked(rowCount());
    } else if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        Q_EMIT RowInsertAsked(std::max(row, 0));
        event->accept();
        return;
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        if (row >= 0) Q_EMIT RowDeleteAsked(row);
        event->accept();
        return;
    }
    // Down also moves into the row it brought.
    QTableWidget::keyPressEvent(event);
}

#include "KitGrid.moc"
