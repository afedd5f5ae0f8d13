// The translation table's panel: cells typed in place reach the model at every keystroke, the
// grid's keys add and delete rows, the row buttons delete and move rows with the current cell
// following, and every edit marks the structure modified.
#include "frames/TranslateFrame.h"
#include "FrameFixture.h"
#include "KitGrid.h"
#include "TestNames.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The rows as one line, "a=1|b=2", for tables of expected tables.
std::string Describe(const TTranslateItem& item) {
    // Every row adds at least "=" and the separator goes in only once the text is non-empty, so an
    // empty row between two others still shows: a/1, an empty row and b/2 give "a=1|=|b=2". No
    // rows at all give "".
    std::string text;
    for (const TTranslation& row : item.Rows())
        text += (text.empty() ? "" : "|") + row.Search + "=" + row.Replace;
    return text;
}

class TranslateFrameTest : public FrameTest {
public:
    TranslateFrameTest()
        : Item(static_cast<TTranslateItem*>(Add("translate"))), Frame(FrameOf<TTranslateFrame>(Item)),
          Grid(Frame->ValueListEditor1) {}

    // Rows go straight into the model, past the grid. Tests that also use Listen fill first, so
    // that what they then read from Modified and the step count comes from the edit under test
    // alone.
    void Fill(const std::vector<TTranslation>& rows) {
        for (const TTranslation& row : rows)
            Item->AddRow(row.Search, row.Replace);
    }
    // Opens the editor of a cell; the editor then has the focus.
    QLineEdit* EditCell(int row, int column) {
        // The order matters: the grid gets the focus, then the cell becomes current, then its
        // editor opens and takes the focus over. The editor is found through the focus, so the
        // result is null if no line edit has it, and callers assert on that before typing.
        Grid->setFocus();
        Grid->setCurrentCell(row, column);
        Grid->editItem(Grid->item(row, column));
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    QToolButton* Button(const char* name) { return Control<QToolButton>(Item, name); }

    // The constructor fills these in the order they stand here: the frame is looked up from the
    // item and the grid is read from the frame, so reordering the fields would use one before it
    // is set.
    TTranslateItem* Item;
    TTranslateFrame* Frame;
    TKitGrid* Grid;
};

TEST_F(TranslateFrameTest, ATableWithoutRowsShowsOneEmptyRowUnderItsTitles) {
    EXPECT_EQ(Grid->objectName().toStdString(), "ValueListEditor1");
    EXPECT_EQ(Grid->rowCount(), 1);
    EXPECT_EQ(Grid->columnCount(), 2);
    EXPECT_EQ(Grid->horizontalHeaderItem(0)->text().toStdString(), "Search");
    EXPECT_EQ(Grid->horizontalHeaderItem(1)->text().toStdString(), "Replace");
    EXPECT_EQ(Grid->columnWidth(0), 90);
    EXPECT_EQ(Grid->item(0, 0)->text().toStdString(), "");
    // The row on screen is only a place to type into. The model has no row for it until something
    // is typed.
    EXPECT_TRUE(Item->Rows().empty());
    // The buttons stand left to right with a separator after the first and after the moves.
    std::vector<int> lefts;
    for (const char* name : {"tbDeleteRow", "tbMoveUp", "tbMoveDown", "tbIgnoreCase", "tbGlobal"})
        lefts.push_back(Button(name)->x());
    // Neighbours stand 16 apart and a separator adds 8: 0 to 24 crosses the first, 24 to 40 are
    // the two moves, 40 to 64 crosses the second, and 64 to 80 are the two toggles.
    EXPECT_EQ(lefts, (std::vector<int>{0, 24, 40, 64, 80}));
}

TEST_F(TranslateFrameTest, TypingInACellReachesTheModelAtEveryKeystrokeAndTabMovesOn) {
    Listen();
    // Taken before the first key, so the checks below count only the steps that typing adds.
    const int steps = Editor.StepCount();
    QLineEdit* editor = EditCell(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ab"));
    EXPECT_EQ(Describe(*Item), "ab=") << "the editor is still open";
    EXPECT_TRUE(Structure.Modified());
    // Two keystrokes in one cell make one step, although each of them has already reached the
    // model.
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab closes the first editor and opens one in the next cell, so the old pointer is done with
    // and the new editor is fetched through the focus.
    QLineEdit* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Grid->currentColumn(), 1);
    QTest::keyClicks(next, QStringLiteral("x"));
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(Describe(*Item), "ab=x");
    // One step came from "ab" in the first cell and one from "x" in the second. Tab and Return
    // only close editors.
    EXPECT_EQ(Editor.StepCount(), steps + 2) << "closing an editor adds no step";
    EXPECT_EQ(Grid->rowCount(), 2) << "the row typed into, and a new empty row after it";
}

TEST_F(TranslateFrameTest, TheEmptyRowAfterTheRowsBecomesARowWhenTypedIntoAndGoesWhenEmptiedAgain) {
    Fill({{"a", "1"}});
    // Row 0 is the filled one, so row 1 is the empty row that the grid shows after it.
    QLineEdit* editor = EditCell(1, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_EQ(Describe(*Item), "a=1|x=");
    // The filled row, the row just typed into and a new empty one after it make three.
    EXPECT_EQ(Grid->rowCount(), 3);
    // Backspace takes the only character away again, and after Return the row must be gone from
    // the model as well as from the grid.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Describe(*Item), "a=1") << "the saved table ends with its last real row";
    EXPECT_EQ(Grid->rowCount(), 2);
}

TEST_F(TranslateFrameTest, TypingIntoTheCurrentCellEditsItAndTabDoesNotWrapAround) {
    Fill({{"a", "1"}, {"b", "2"}});
    Grid->setFocus();
    Grid->setCurrentCell(1, 1);
    // The keys go to the grid itself with no editor open. The first one has to open the editor and
    // replace the cell's "2", so the row reads "b=z" and not "b=2z".
    QTest::keyClicks(Grid, QStringLiteral("z"));
    QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Describe(*Item), "a=1|b=z");
    // On into the empty row after the rows, through both its cells, and out of the grid.
    for (int cell = 0; cell < 2; ++cell) {
        // The widget with the focus is asked for anew each time, since a Tab moves the focus. From
        // row 1, column 1 the first Tab reaches row 2, column 0 and the second reaches row 2,
        // column 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Grid->currentRow(), 2);
        EXPECT_EQ(Grid->currentColumn(), cell);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(Grid->isAncestorOf(QApplication::focusWidget())) << "the focus left the grid";
    EXPECT_NE(QApplication::focusWidget(), Grid);
    // Had Tab wrapped around, the current row would be 0 again.
    EXPECT_EQ(Grid->currentRow(), 2);
    EXPECT_EQ(Describe(*Item), "a=1|b=z") << "passing through the empty row adds none";
}

struct TGridKeyCase {
    std::string Name;
    std::vector<TTranslation> Rows;
    int Row; // the current cell's row
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::string Expected;
    int ExpectedRow;
    // Counts the grid's rows, which are the model's rows and the empty one after them: "a=1|=|b=2"
    // is three rows in the model and four in the grid.
    int ExpectedRowCount;
};

class GridKeys : public TranslateFrameTest, public ::testing::WithParamInterface<TGridKeyCase> {};

TEST_P(GridKeys, AddAndDeleteRowsAsOneStepEach) {
    const TGridKeyCase& c = GetParam();
    Fill(c.Rows);
    Grid->setFocus();
    Grid->setCurrentCell(c.Row, 0);
    Listen();
    // Read after the rows are filled in, so that comparing it with the expected text tells whether
    // the key was meant to change anything.
    const std::string before = Describe(*Item);
    const int steps = Editor.StepCount();
    QTest::keyClick(Grid, c.Key, c.Modifiers);
    EXPECT_EQ(Describe(*Item), c.Expected);
    EXPECT_EQ(Grid->rowCount(), c.ExpectedRowCount);
    EXPECT_EQ(Grid->currentRow(), c.ExpectedRow);
    // A key that leaves the rows alone must neither mark the structure modified nor add a step,
    // and one that changes them adds exactly one. Insert on row 1 turns "a=1|b=2" into "a=1|=|b=2"
    // and adds a step; Down on the same rows adds none.
    const bool changed = c.Expected != before;
    EXPECT_EQ(Structure.Modified(), changed);
    EXPECT_EQ(Editor.StepCount(), steps + (changed ? 1 : 0));
}

// The current row keeps its number when rows come or go at it. Insert on row 1 of a, b puts the
// new row at 1 and pushes b to 2. Ctrl+Delete on row 1 of a, b, c leaves 1 current, which now
// shows c; on row 1 of a, b it leaves 1 current, which is now the empty row.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridKeys,
    ::testing::Values(
        TGridKeyCase{"down on the last row moves into the empty row after it",
                     {{"a", "1"}},
                     0,
                     Qt::Key_Down,
                     Qt::NoModifier,
                     "a=1",
                     1,
                     2},
        TGridKeyCase{"down on the empty row after the rows adds none",
                     {{"a", "1"}},
                     1,
                     Qt::Key_Down,
                     Qt::NoModifier,
                     "a=1",
                     1,
                     2},
        TGridKeyCase{"down on the one empty row adds none", {}, 0, Qt::Key_Down, Qt::NoModifier, "", 0, 1},
        TGridKeyCase{"down above the last row only moves",
                     {{"a", "1"}, {"b", "2"}},
                     0,
                     Qt::Key_Down,
                     Qt::NoModifier,
                     "a=1|b=2",
                     1,
                     3},
        TGridKeyCase{"insert puts an empty row before the current one",
                     {{"a", "1"}, {"b", "2"}},
                     1,
                     Qt::Key_Insert,
                     Qt::NoModifier,
                     "a=1|=|b=2",
                     1,
                     4},
        TGridKeyCase{"insert on the empty row after the rows adds none",
                     {{"a", "1"}},
                     1,
                     Qt::Key_Insert,
                     Qt::NoModifier,
                     "a=1",
                     1,
                     2},
        TGridKeyCase{"ctrl delete deletes the current row",
                     {{"a", "1"}, {"b", "2"}, {"c", "3"}},
                     1,
                     Qt::Key_Delete,
                     Qt::ControlModifier,
                     "a=1|c=3",
                     1,
                     3},
        TGridKeyCase{"ctrl delete of the last row leaves the empty row in its place current",
                     {{"a", "1"}, {"b", "2"}},
                     1,
                     Qt::Key_Delete,
                     Qt::ControlModifier,
                     "a=1",
                     1,
                     2},
        TGridKeyCase{"ctrl delete deletes a lone row without a search",
                     {{"", "1"}},
                     0,
                     Qt::Key_Delete,
                     Qt::ControlModifier,
                     "",
                     0,
                     1},
        TGridKeyCase{"delete alone deletes nothing",
                     {{"a", "1"}, {"b", "2"}},
                     1,
                     Qt::Key_Delete,
                     Qt::NoModifier,
                     "a=1|b=2",
                     1,
                     3}),
    TNamedCase());

struct TRowButtonCase {
    std::string Name;
    // The button's object name, by which the fixture's Button finds it.
    const char* Button;
    std::vector<TTranslation> Rows;
    int Row;
    std::string Expected;
    int ExpectedRow; // the current cell follows the row it acted on
};

class RowButtons : public TranslateFrameTest, public ::testing::WithParamInterface<TRowButtonCase> {};

TEST_P(RowButtons, ActOnTheCurrentRowAndTheCurrentCellFollows) {
    const TRowButtonCase& c = GetParam();
    Fill(c.Rows);
    // Column 1 rather than 0, so that a current cell put back to the first column by a rebuild of
    // the grid would fail the check below.
    Grid->setCurrentCell(c.Row, 1);
    Listen();
    const std::string before = Describe(*Item);
    Button(c.Button)->click();
    EXPECT_EQ(Describe(*Item), c.Expected);
    EXPECT_EQ(Grid->currentRow(), c.ExpectedRow);
    EXPECT_EQ(Grid->currentColumn(), 1);
    // Compares the grid's text with the model's, so a change that reached only the model is
    // caught. Past the last real row the text must be empty: deleting row 2 of three leaves two
    // rows, and the expected row 2 is then the empty one.
    EXPECT_EQ(Grid->item(c.ExpectedRow, 0)->text().toStdString(),
              c.ExpectedRow < static_cast<int>(Item->Rows().size()) ? Item->Rows()[c.ExpectedRow].Search
                                                                    : "");
    // Moving the first row up or the last row down changes nothing and so must not mark the
    // structure modified.
    EXPECT_EQ(Structure.Modified(), c.Expected != before);
}

// Each case copies these rows into its own Rows, so the cases share no state.
const std::vector<TTranslation> ThreeRows = {{"a", "1"}, {"b", "2"}, {"c", "3"}};

// A move swaps the row with its neighbour and the current cell goes along: up from row 2 gives a,
// c, b with row 1 current. A delete keeps the row number, so the next row, or the empty one at the
// end, becomes current.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowButtons,
    ::testing::Values(TRowButtonCase{"up", "tbMoveUp", ThreeRows, 2, "a=1|c=3|b=2", 1},
                      TRowButtonCase{"up from the first row", "tbMoveUp", ThreeRows, 0, "a=1|b=2|c=3", 0},
                      TRowButtonCase{"down", "tbMoveDown", ThreeRows, 0, "b=2|a=1|c=3", 1},
                      TRowButtonCase{"down from the last row", "tbMoveDown", ThreeRows, 2, "a=1|b=2|c=3", 2},
                      TRowButtonCase{"delete", "tbDeleteRow", ThreeRows, 1, "a=1|c=3", 1},
                      TRowButtonCase{"delete the last row", "tbDeleteRow", ThreeRows, 2, "a=1|b=2", 2},
                      TRowButtonCase{"delete the only row", "tbDeleteRow", {{"a", "1"}}, 0, "", 0},
                      TRowButtonCase{
                          "delete a lone row without a search", "tbDeleteRow", {{"", "1"}}, 0, "", 0}),
    TNamedCase());

TEST_F(TranslateFrameTest, ARowMovedUnderAnOpenEditorKeepsBothTexts) {
    Fill({{"a", "1"}, {"b", "2"}});
    QLineEdit* editor = EditCell(1, 0);
    ASSERT_NE(editor, nullptr);
    // End drops any selection and puts the cursor behind the "b", so the "x" is appended and does
    // not replace the text.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("x"));
    // A click made in code does not take the focus, so the editor is still open on row 1 while the
    // rows change places.
    Button("tbMoveUp")->click();
    // The open editor shows the text moved under it, so closing it writes nothing more.
    Grid->clearFocus();
    // Runs what the loss of focus may have queued, so that the model is read after the editor's
    // last chance to write.
    QApplication::processEvents();
    // If the editor had written its old text into row 1 on closing, the second row would read
    // "bx=1" instead of "a=1".
    EXPECT_EQ(Describe(*Item), "bx=2|a=1");
    EXPECT_EQ(Grid->currentRow(), 0);
}

TEST_F(TranslateFrameTest, TogglesMarkTheStructureModifiedAndTheButtonsWorkDuringARun) {
    Fill({{"a", "1"}, {"b", "2"}});
    Listen();
    Frame->tbIgnoreCase->click();
    EXPECT_TRUE(Item->IgnoreCase());
    EXPECT_TRUE(Structure.Modified());
    // Cleared between the two clicks, so that the second toggle has to set the mark by itself.
    Structure.SetModified(false);
    Frame->tbGlobal->click();
    EXPECT_TRUE(Item->Global());
    EXPECT_TRUE(Structure.Modified());
    // The other direction: a value set on the item must show on the button.
    Item->SetGlobal(false);
    EXPECT_FALSE(Frame->tbGlobal->isChecked());

    // Only the flag is set and nothing really runs. It is lowered again before the results are
    // checked.
    Structure.Engine().Running = true;
    Grid->setCurrentCell(1, 0);
    Button("tbMoveUp")->click();
    Button("tbDeleteRow")->click();
    QTest::keyClick(Grid, Qt::Key_Down);
    Structure.Engine().Running = false;
    // From a, b with row 1 current, the move gives b, a with row 0 current, the delete then takes
    // b, and Down goes into the empty row without adding one. A grid that lagged behind would have
    // had the wrong row deleted.
    EXPECT_EQ(Describe(*Item), "a=1") << "the grid showed each change at once";
    EXPECT_EQ(Grid->rowCount(), 2);
    EXPECT_TRUE(Asker.Warnings.empty());
}

} // namespace
