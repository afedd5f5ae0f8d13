#pragma once

#include "ItemFrame.h"
#include "items/Translate.h"

class TKitGrid;
class QToolButton;

// The panel of a translation table: a grid of search and replace texts edited in place, buttons
// to delete a row and move it up or down (the current cell follows it), and the two toggles that
// the run reads when it starts.
class TTranslateFrame : public TItemFrame {
    Q_OBJECT
public:
    TTranslateFrame(TTranslateItem& item, TWorkspace& workspace);

    TKitGrid* ValueListEditor1;
    QToolButton* tbIgnoreCase;
    QToolButton* tbGlobal;

private:
    // The grid's rows are the item's; a table without rows shows one empty row.
    class TRows : public TRowsAdapter {
    public:
        explicit TRows(TTranslateItem& item) : FItem(item) {}
        int RowCount() const override { return static_cast<int>(FItem.ShownRowCount()); }
        int ColumnCount() const override { return 2; }
        std::string Cell(int row, int column) const override;
        void SetCell(int row, int column, const std::string& text) override;
        bool CanInsertRows() const override { return true; }
        void InsertRow(int row) override { FItem.InsertRow(static_cast<size_t>(row)); }
        bool CanDeleteRow(int row) const override { return FItem.CanDeleteRow(static_cast<size_t>(row)); }
        void DeleteRow(int row) override { FItem.DeleteRow(static_cast<size_t>(row)); }

    private:
        TTranslateItem& FItem;
    };

    // The row of the current cell; the first when there is none.
    size_t CurrentRow() const;
    void DeleteCurrentRow();
    void MoveCurrentRow(int by);
    // Shows the rows at once, during a run too, and puts the current cell on row.
    void FollowRow(size_t row);

    TTranslateItem& FTranslate;
    TRows FRows;
};
