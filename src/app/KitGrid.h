#pragma once

#include <QPointer>
#include <QTableWidget>

class QKeyEvent;

// The grid of the panel kit. A cell is edited in place and every keystroke in it is a change of
// the cell, so the model holds what the cell shows even while its editor is open (a run started
// meanwhile reads it). Tab moves to the next cell. The grid's own keys ask for rows: Down on the
// last row for one after it, Insert for one before the current row, Ctrl+Delete to delete the
// current row; whoever holds the rows decides.
class TKitGrid : public QTableWidget {
    Q_OBJECT
public:
    TKitGrid(int columns, QWidget* parent);

    // Whether the cell change being told comes from typing in the cell's editor.
    bool Typing() const { return FTyping; }
    // Tells a cell's typed text as a change of the cell.
    void CommitTyped(QWidget* editor);
    void EditorOpened(QWidget* editor) { FEditor = editor; }
    // The cell being edited, if one is; it is the current cell.
    bool Editing() const { return !FEditor.isNull(); }
    // Closes the open cell editor, whose text the cell holds already, so that a change the model
    // makes to the cell is not overwritten by the editor when it closes later.
    void CloseCellEditor();

Q_SIGNALS:
    // A row before row is asked for; row may be the number of rows.
    void RowInsertAsked(int row);
    void RowDeleteAsked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool FTyping = false;
    QPointer<QWidget> FEditor;
};
