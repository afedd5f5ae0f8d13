#pragma once

#include <QTableWidget>

class QKeyEvent;

// The grid of the panel kit. A cell is edited in place, and every keystroke in it is a change of
// the cell, so the model holds what the cell shows even while its editor is open (a run started
// meanwhile reads it). Typing into the current cell edits it. Tab moves to the next cell, and from
// the last cell out of the grid. The grid's own keys ask for rows: Down on the last row for one
// after it, Insert for one before the current row, Ctrl+Delete to delete the current row; whoever
// holds the rows decides.
class TKitGrid : public QTableWidget {
    Q_OBJECT
public:
    TKitGrid(int columns, QWidget* parent);

    // Whether the cell change being told comes from typing in the cell's editor.
    bool Typing() const { return FTyping; }
    // Tells a cell's typed text as a change of the cell.
    void CommitTyped(QWidget* editor);

Q_SIGNALS:
    // A row before row is asked for; row may be the number of rows.
    void RowInsertAsked(int row);
    void RowDeleteAsked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Where Tab and Shift+Tab leave the grid.
    bool AtLastCell() const;
    bool AtFirstCell() const;

    bool FTyping = false;
};
