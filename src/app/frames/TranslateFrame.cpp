/*
 * Shows the item's translations in a two-column grid. The grid reads and writes cells through
 * TRows, which goes straight to the item and keeps no copy. Deleting and moving rows follow one
 * path: take the current row, ask whether the step is possible, change the item through the
 * editor, then refresh the panel and select the row again.
 */
#include "frames/TranslateFrame.h"

#include "ItemEditor.h"
#include "KitGrid.h"

#include <QHeaderView>
#include <QToolButton>

#include <algorithm>

std::string TTranslateFrame::TRows::Cell(int row, int column) const {
    const std::vector<TTranslation>& rows = FItem.Rows();
    // A row beyond those the item holds reads as empty text.
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return std::string();
    const TTranslation& translation = rows[static_cast<size_t>(row)];
    return column == 0 ? translation.Search : translation.Replace;
}

void TTranslateFrame::TRows::SetCell(int row, int column, const std::string& text) {
    if (column == 0)
        FItem.SetSearch(static_cast<size_t>(row), text);
    else
        FItem.SetReplace(static_cast<size_t>(row), text);
}

TTranslateFrame::TTranslateFrame(TTranslateItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FTranslate(item), FRows(item) {
    ToolButton("tbDeleteRow", TPicture9::Remove, QStringLiteral("Delete row"),
               [this] { DeleteCurrentRow(); });
    ToolSeparator();
    ToolButton("tbMoveUp", TPicture9::RowUp, QStringLiteral("Move row up"), [this] { MoveCurrentRow(-1); });
    ToolButton("tbMoveDown", TPicture9::RowDown, QStringLiteral("Move row down"),
               [this] { MoveCurrentRow(1); });
    ToolSeparator();
    tbIgnoreCase = ToolToggle("tbIgnoreCase", TPicture9::LetterCase, SettingOf<bool>(item, "ignorecase"));
    tbGlobal = ToolToggle("tbGlobal", TPicture9::Global, SettingOf<bool>(item, "global"));
    ValueListEditor1 = Place(
        Kit().Grid(this, "ValueListEditor1", {QStringLiteral("Search"), QStringLiteral("Replace")}, FRows),
        TRect{8, 32, 193, 131}, akLeft | akTop | akRight | akBottom);
    ValueListEditor1->horizontalHeader()->resizeSection(0, 90);
    ValueListEditor1->horizontalHeader()->resizeSection(1, 97);
}

size_t TTranslateFrame::CurrentRow() const {
    // The grid reports -1 when no cell is current, which counts here as the first row.
    return static_cast<size_t>(std::max(ValueListEditor1->currentRow(), 0));
}

void TTranslateFrame::DeleteCurrentRow() {
    const size_t row = CurrentRow();
    if (!FTranslate.CanDeleteRow(row)) return;
    Editor().EditValue(FTranslate, ValueListEditor1, false, [this, row] { FTranslate.DeleteRow(row); });
    // The count is taken after the delete. With five rows shown, deleting row 4 leaves four and
    // selects row 3, while deleting row 1 selects the row that moved up into its place.
    FollowRow(std::min(row, FTranslate.ShownRowCount() - 1));
}

void TTranslateFrame::MoveCurrentRow(int by) {
    const size_t row = CurrentRow();
    const size_t rows = FTranslate.Rows().size();
    // With three rows, row 0 cannot move up and row 2 cannot move down. Adding 1 to row, rather
    // than taking 1 from rows, keeps the unsigned comparison right for an empty list.
    const bool movable = by < 0 ? row > 0 && row < rows : row + 1 < rows;
    if (!movable) return;
    // Starts as the old row, so the selection stays put if the edit is not carried out.
    size_t moved = row;
    Editor().EditValue(FTranslate, ValueListEditor1, false, [this, row, by, &moved] {
        moved = by < 0 ? FTranslate.MoveRowUp(row) : FTranslate.MoveRowDown(row);
    });
    FollowRow(moved);
}

void TTranslateFrame::FollowRow(size_t row) {
    // The refresh comes first, so that the grid shows the changed rows before one of them is made
    // current.
    Kit().ShowAll();
    ValueListEditor1->setCurrentCell(static_cast<int>(row), std::max(ValueListEditor1->currentColumn(), 0));
}
