// What the panels of the clipboard, file and large file items add to the kit's bindings: the
// button that empties the clipboard, the browse dialog of a path, the read type list.
#include "FrameFixture.h"
#include "TestNames.h"
#include "document/StructureFile.h"
#include "items/FileStream.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

TEST_F(FrameTest, TheClipboardButtonEmptiesTheClipboardAtAnyTimeAndEditsNothing) {
    TBaseItem* clipboard = Add("clipboard");
    auto* button = Control<QToolButton>(clipboard, "ToolButton1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Empty clipboard"));
    EXPECT_FALSE(button->icon().isNull());
    Listen();
    // Counted after the item was added, so only what the clicks do is measured.
    const int steps = Editor.StepCount();
    for (bool running : {false, true}) {
        Structure.Clipboard->SetText("held");
        // Only the flag is set, no run takes place. It is cleared again before the check, so a
        // failure does not leave the engine marked as running.
        Structure.Engine().Running = running;
        button->click();
        Structure.Engine().Running = false;
        EXPECT_EQ(Structure.Clipboard->GetText(), "") << running;
    }
    EXPECT_EQ(Editor.StepCount(), steps);
    // The clipboard's content is not part of the structure, so emptying it gives neither a step to
    // undo nor a change to save.
    EXPECT_FALSE(Structure.Modified());
}

// The name labels the case, while the kind is what the item is added by; that is why "large file"
// and "largefile" differ.
struct TBrowseCase {
    std::string Name;
    const char* Kind;
};

// Runs each of its tests once for every kind listed in the instantiation. The tests cast the item
// to TFileBaseItem unchecked, so a kind added there must derive from it.
class Browse : public FrameTest, public ::testing::WithParamInterface<TBrowseCase> {};

TEST_P(Browse, TheDialogIsTitledStartsFromTheEditsTextAndItsChoiceIsOneEdit) {
    TBaseItem* item = Add(GetParam().Kind);
    auto* edit = Control<QLineEdit>(item, "txtFile");
    QTest::keyClicks(edit, QStringLiteral("/typed/in.log"));
    Listen();
    // Taken after the typing, whose own step must not count towards the dialog's.
    const int steps = Editor.StepCount();
    // A single answer is provided. The first click uses it up, so the second one finds none and
    // stands for a cancelled dialog.
    Asker.OpenNames = {QStringLiteral("/chosen/out.txt")};
    Control<QPushButton>(item, "Button1")->click();
    EXPECT_EQ(Asker.Titles, std::vector<std::string>{"Select file"});
    EXPECT_EQ(Asker.Currents, std::vector<std::string>{"/typed/in.log"});
    EXPECT_EQ(static_cast<TFileBaseItem*>(item)->Path(), "/chosen/out.txt");
    EXPECT_EQ(edit->text(), QStringLiteral("/chosen/out.txt"));
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    EXPECT_TRUE(Structure.Modified());
    // Cancelled, the dialog changes nothing.
    Control<QPushButton>(item, "Button1")->click();
    // The second dialog starts from the path chosen in the first, so the choice has reached the
    // edit and not only the item.
    EXPECT_EQ(Asker.Currents.back(), "/chosen/out.txt");
    EXPECT_EQ(static_cast<TFileBaseItem*>(item)->Path(), "/chosen/out.txt");
    EXPECT_EQ(Editor.StepCount(), steps + 1);
}

// Files here often have no extension (a log, a README): the filter must not hide them.
TEST_P(Browse, TheFilterOffersEveryFileWithOrWithoutADot) {
    TBaseItem* item = Add(GetParam().Kind);
    // No answer is provided, so this dialog is cancelled, yet its filter is still recorded.
    Control<QPushButton>(item, "Button1")->click();
    ASSERT_EQ(Asker.Filters.size(), 1u);
    const QString filter = QString::fromStdString(Asker.Filters[0]);
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All files (")));
    // Takes the pattern list out of the closing brackets: "All files (*)" gives "*".
    const QRegularExpressionMatch patterns =
        QRegularExpression(QStringLiteral("\\(([^)]*)\\)$")).match(filter);
    ASSERT_TRUE(patterns.hasMatch());
    for (const QString& name :
         {QStringLiteral("README"), QStringLiteral("a.log"), QStringLiteral(".hidden")}) {
        bool offered = false;
        // The patterns are separated by spaces, and one match is enough. A lone "*.*" would fail
        // on README, which has no dot, while "*" takes all three names.
        for (const QString& pattern : patterns.captured(1).split(QLatin1Char(' ')))
            offered = offered || QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                                     .match(name)
                                     .hasMatch();
        EXPECT_TRUE(offered) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Browse,
                         ::testing::Values(TBrowseCase{"file", "file"},
                                           TBrowseCase{"large file", "largefile"}),
                         TNamedCase());

TEST_F(FrameTest, TheReadTypeListOffersTheThreeTypesAndStartsWithLines) {
    auto* item = static_cast<TFileStreamItem*>(Add("largefile"));
    auto* list = Control<QComboBox>(item, "cbReadType");
    ASSERT_NE(list, nullptr);
    // The order of the rows matters as much as their number, because the row stands for the read
    // type: the last row gives rtSeparator.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Line by line"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Fixed size blocks (length):"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Separator:"));
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(list->toolTip().startsWith(QStringLiteral(
        "Line by line: a line ends at LF, so files with CR LF and with LF line ends both give lines; each "
        "line keeps its line end, and a lone CR ends nothing.")))
        << list->toolTip().toStdString();
    EXPECT_EQ(Control<QLineEdit>(item, "txtParam")->text(), QString());
}

// The list is at least as wide as designed and shows its longest line whole; the parameter edit
// follows it and ends where designed.
TEST_F(FrameTest, TheReadTypeListShowsItsLongestLineAndTheParameterFollowsIt) {
    TBaseItem* item = Add("largefile");
    auto* list = Control<QComboBox>(item, "cbReadType");
    auto* param = Control<QLineEdit>(item, "txtParam");
    EXPECT_EQ(list->geometry().topLeft(), QPoint(8, 60));
    // The designed width is the minimum, and a style or font that needs more room makes the list
    // wider.
    EXPECT_EQ(list->width(), std::max(153, list->sizeHint().width()));
    // The right edge of a QRect is its last pixel, hence the added 1, and 7 is the gap. A list 153
    // wide at 8 ends at 160, so the edit starts at 161 + 7 = 168. At a width of 200 it would start
    // at 215.
    EXPECT_EQ(param->x(), std::max(168, list->geometry().right() + 1 + 7));
    // The right end is fixed, so a wider list takes its room from the edit: 73 pixels are left
    // when it starts at 168, but 26 when it starts at 215.
    EXPECT_EQ(param->geometry().right() + 1, 241);
    EXPECT_EQ(param->height(), 21);
    // Guards the other side of that trade: a block size of seven digits must still fit.
    EXPECT_GE(param->width(), param->fontMetrics().horizontalAdvance(QStringLiteral("1048576")));
    // Widening the item must not stretch the edit.
    item->SetSize(item->Width() + 40, item->Height());
    EXPECT_EQ(param->geometry().right() + 1, 241);
}

TEST_F(FrameTest, TheReadTypeAndItsParameterReachTheModelAndARunTakesThem) {
    auto* item = static_cast<TFileStreamItem*>(Add("largefile"));
    auto* list = Control<QComboBox>(item, "cbReadType");
    list->setFocus();
    // Chooses the last row by a key, as a user would, so the change has to reach the item through
    // the list's own signal.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(item->ReadType(), TFileStreamItem::rtSeparator);
    // The separator the user has not typed yet stops the run at its start, and the choice stays.
    EXPECT_TRUE(Structure.Engine().RunExecute().Halted);
    EXPECT_EQ(Host.LastResult.Message, "LargeFile initialization error: LargeFile: Please provide separator");
    EXPECT_EQ(list->currentIndex(), 2);
    // Typing the separator is all that is needed for the same structure to run.
    QTest::keyClicks(Control<QLineEdit>(item, "txtParam"), QStringLiteral(";"));
    EXPECT_EQ(item->ReadParam(), ";");
    EXPECT_FALSE(Structure.Engine().RunExecute().Halted);
}

TEST_F(FrameTest, AReadTypeOutsideTheListShowsNoneSelected) {
    // The list cannot produce such a value, so it is loaded from a file's text.
    LoadStructureFromText(Structure, "<swData><item class=\"largefile\" readtype=\"7\" readparam=\"64\">"
                                     "<path>/in.txt</path></item></swData>");
    ASSERT_EQ(Structure.Items.size(), 1u);
    const TBaseItem* item = Structure.Items[0];
    // An unknown type is shown as no selection and not as the first row, which would pass for a
    // choice of lines. The parameter and the path are still shown.
    EXPECT_EQ(Control<QComboBox>(item, "cbReadType")->currentIndex(), -1);
    EXPECT_EQ(Control<QLineEdit>(item, "txtParam")->text(), QStringLiteral("64"));
    EXPECT_EQ(Control<QLineEdit>(item, "txtFile")->text(), QStringLiteral("/in.txt"));
}

} // namespace
