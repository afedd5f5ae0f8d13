// The panel kit's bindings, each kind once, both ways: a user's edit through the control reaches
// the model through the editor as one step, a change the model makes shows in the control without
// coming back as an edit, and a setter given the value it holds announces nothing.
#include "FrameFixture.h"
#include "FrameRegistry.h"
#include "RegExpPanel.h"
#include "TestNames.h"
#include "TextMemo.h"
#include "items/PatternSettings.h"
#include "items/Select.h"
#include "regexp/RegExpSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// A kind with one setting of every sort a panel binds.
class TKitItem : public TBaseItem {
public:
    static constexpr const char* KindName = "kit";
    TKitItem() {
        SetTitle(" Kit");
        SetInitialSize(300, 400);
    }
    const char* ClassName() const override { return "TKitItem"; }

    bool Flag() const { return FFlag; }
    // Goes through ChangeSetting like the other plain settings, which
    // TheValueItHoldsAnnouncesNothing relies on: setting the value already held must not be heard
    // as a change or mark the structure modified.
    void SetFlag(bool value) { ChangeSetting(FFlag, value); }
    const std::string& Line() const { return FLine; }
    void SetLine(const std::string& value) { ChangeSetting(FLine, value); }
    const std::string& Lines() const { return FLines; }
    void SetLines(const std::string& value) { ChangeSetting(FLines, value); }
    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& value) { ChangeSetting(FPath, value); }
    int Choice() const { return FChoice; }
    void SetChoice(int value) { ChangeSetting(FChoice, value); }
    int Radio() const { return FRadio; }
    void SetRadio(int value) { ChangeSetting(FRadio, value); }
    bool Toggle() const { return FToggle; }
    void SetToggle(bool value) { ChangeSetting(FToggle, value); }
    std::vector<std::string> Cells{"a", "b", "c", "d"}; // two rows of two
    // Cells are stored row by row, so row 1, column 0 is index 1 * 2 + 0 = 2, the "c". An element
    // of the vector is written here without ChangeSetting, so the comparison and the call to
    // Changed are made by hand; without the early return, an equal text would be announced.
    void SetCell(int row, int column, const std::string& text) {
        if (Cells[row * 2 + column] == text) return;
        Cells[row * 2 + column] = text;
        Changed(iaSettings);
    }
    // Takes the item under construction. The fields declared below it are not yet initialised at
    // that moment, so nothing in this construction may read them through the pointer.
    TRegExpSettings Pattern{this, false};
    // Counts the clicks on tbCommand; the frame's command throws once it passes 1.
    int Commands = 0;

    // The table is built once, on the first call, and shared by all kit items. Radio and the cells
    // are not declared in it, so the frame binds those two without SettingOf.
    static const TSettingTable& SettingTable() {
        static const TSettingTable table = [] {
            TSettingTable settings = {
                BoolSetting<TKitItem>("flag", OnItem(), &TKitItem::Flag, &TKitItem::SetFlag, "", "Flag"),
                TextSetting<TKitItem>("line", OnItem(), &TKitItem::Line, &TKitItem::SetLine, "", "Line"),
                TextSetting<TKitItem>("lines", TextOf("lines"), &TKitItem::Lines, &TKitItem::SetLines, "",
                                      "Lines"),
                TextSetting<TKitItem>("path", TextOf("path"), &TKitItem::Path, &TKitItem::SetPath, "",
                                      "Path"),
                IntSetting<TKitItem>("choice", OnItem(), &TKitItem::Choice, &TKitItem::SetChoice, "",
                                     "Choice"),
                BoolSetting<TKitItem>("toggle", OnItem(), &TKitItem::Toggle, &TKitItem::SetToggle, "",
                                      "Toggle"),
            };
            // The pattern's own declarations follow the six above, so one table covers both the
            // item and its pattern.
            for (TSettingDeclaration& pattern : PatternSettingTable<TKitItem>(false))
                settings.push_back(std::move(pattern));
            return settings;
        }();
        return table;
    }

private:
    bool FFlag = false;
    std::string FLine, FLines, FPath;
    // A choice of -1 means no entry is selected in the list, so one press of Down lands on entry
    // 0. The radio starts at 0, so a case has to pick the second button to make a change.
    int FChoice = -1, FRadio = 0;
    bool FToggle = false;
};

// Lets the grid read and write the item's cells. Writes go through TKitItem::SetCell, so its check
// for an equal text holds for the grid too. The fixed two by two must agree with the four entries
// of Cells and with the factor 2 in the index.
class TKitRows : public TRowsAdapter {
public:
    explicit TKitRows(TKitItem& item) : FItem(item) {}
    int RowCount() const override { return 2; }
    int ColumnCount() const override { return 2; }
    std::string Cell(int row, int column) const override { return FItem.Cells[row * 2 + column]; }
    void SetCell(int row, int column, const std::string& text) override { FItem.SetCell(row, column, text); }

private:
    TKitItem& FItem;
};

// Builds one control for each sort of binding, all in the constructor. The tests find the controls
// by the names given here, so a renamed control must be renamed in the cases as well. FRows is
// initialised before the body runs, so the adapter is ready when the grid is made.
class TKitFrame : public TItemFrame {
public:
    TKitFrame(TKitItem& item, TWorkspace& workspace) : TItemFrame(item, workspace), FRows(item) {
        // The name and type given to SettingOf match a declaration in TKitItem::SettingTable. The
        // rectangles read as left, top, width and height.
        Place(Kit().CheckBox(this, "cbFlag", SettingOf<bool>(item, "flag")), TRect{8, 32, 100, 17},
              akLeft | akTop);
        Place(Kit().Edit(this, "txtLine", SettingOf<std::string>(item, "line")), TRect{8, 52, 100, 21},
              akLeft | akTop);
        Place(Kit().Memo(this, "txtLines", SettingOf<std::string>(item, "lines")), TRect{8, 76, 200, 60},
              akLeft | akTop);
        // One call makes two controls, which are placed side by side: the edit spans 8 to 158 and
        // the button starts at 160.
        const TPathEdit path = Kit().PathEdit(
            this, "txtFile", "Button1", SettingOf<std::string>(item, "path"),
            TFileDialogOptions{QStringLiteral("All files (*)"), QString(), QStringLiteral("Select file")});
        Place(path.Edit, TRect{8, 140, 150, 21}, akLeft | akTop);
        Place(path.Browse, TRect{160, 140, 21, 21}, akLeft | akTop);
        Place(Kit().List(this, "cbChoice", {QStringLiteral("zero"), QStringLiteral("one")},
                         SettingOf<int>(item, "choice")),
              TRect{8, 164, 100, 21}, akLeft | akTop);
        // Radio has no entry in the setting table, so the binding is spelled out as a getter and a
        // setter. Both refer to the item, which must therefore outlive them.
        Place(Kit().RadioGroup(this, "rgRadio", QStringLiteral("Radio"),
                               {QStringLiteral("first"), QStringLiteral("second")},
                               TSetting<int>{[&item] { return item.Radio(); },
                                             [&item](const int& radio) { item.SetRadio(radio); }}),
              TRect{8, 188, 120, 70}, akLeft | akTop);
        // The order of these three calls is the order in the tool bar. The test of the names
        // expects tbCommand at x 24, so another button or separator before it would break that
        // check.
        ToolToggle("tbToggle", TPicture9::BringToFront, SettingOf<bool>(item, "toggle"));
        ToolSeparator();
        // The count goes up before the comparison: the first click makes it 1 and passes, the
        // second makes it 2 and throws, and the count stays at 2.
        ToolButton("tbCommand", TPicture9::SendToBack, QStringLiteral("Command"), [&item] {
            if (++item.Commands > 1) throw EError("The command fails the second time");
        });
        Place(Kit().Grid(this, "grdCells", {QStringLiteral("Search"), QStringLiteral("Replace")}, FRows),
              TRect{8, 262, 200, 80}, akLeft | akTop);
        Place(Kit().PatternPanel(this, item, item.Pattern), TRect{8, 346, 235, 42}, akLeft | akTop | akRight);
    }

private:
    TKitRows FRows;
};

// A registry of the tests' own, so the kit is not added to the kinds of StandardRegistry. It is
// built on the first call and kept, since Kind hands out a reference into it.
const TItemRegistry& KitRegistry() {
    static const TItemRegistry registry = [] {
        TItemRegistry r;
        r.Register<TKitItem>("Kit", "Test kind with one setting of every sort", TItemCategory::Other, 10);
        // The frame is registered without naming the registry, as a side effect of the first call
        // to KitRegistry. That call must come before a kit item needs its frame.
        RegisterFrame<TKitFrame, TKitItem>();
        return r;
    }();
    return registry;
}

// Starts every test with a fresh kit item in the structure. The structure is handed ownership, and
// Item is only a plain pointer to it. Kind takes entry 0 because the kit is the only kind
// registered under Other.
class KitTest : public FrameTest {
public:
    KitTest() : Item(static_cast<TKitItem*>(Structure.Adopt(std::make_unique<TKitItem>(), &Kind()))) {}
    static const TItemClass& Kind() { return KitRegistry().Category(TItemCategory::Other)[0]; }
    template <class TControl> TControl* Find(const char* name) { return Control<TControl>(Item, name); }

    TKitItem* Item;
};

// One row of the binding tests. Each test starts from a new item, so UserEdit and ModelChange must
// move away from the defaults of TKitItem, or the checks would hold without any binding at work.
// SameValue must repeat a default exactly.
struct TBindingCase {
    std::string Name;
    // The user's edit, through the control; true when it is typing, which may join a step.
    std::function<void(KitTest&)> UserEdit;
    // Selects the step name the first test expects: "Typing" when true, "Change" when false.
    bool Typing;
    std::function<bool(const TKitItem&)> ModelHasEdit;
    // A change the model makes (loading, say), and whether the control shows it.
    std::function<void(TKitItem&)> ModelChange;
    // Asks the control, not the model, or the test would pass even if the control never followed.
    std::function<bool(KitTest&)> ControlShowsChange;
    // Sets the model to the value it holds.
    std::function<void(TKitItem&)> SameValue;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one KitTest already has.
class Bindings : public KitTest, public ::testing::WithParamInterface<TBindingCase> {};

// The steps are counted from a starting value, so only the edit matters. An edit of several keys
// must still be one step: the memo case types a, Return and b in three calls and expects one more
// step.
TEST_P(Bindings, AUsersEditReachesTheModelAsOneStep) {
    Listen();
    const int steps = Editor.StepCount();
    GetParam().UserEdit(*this);
    EXPECT_TRUE(GetParam().ModelHasEdit(*Item));
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    EXPECT_EQ(Editor.LastStepName().toStdString(), GetParam().Typing ? "Typing" : "Change");
    EXPECT_TRUE(Structure.Modified());
    EXPECT_TRUE(Heard.Aspects & iaSettings);
}

// The change is made on the model directly, past the editor. If the control, on being refreshed,
// reported its new content as a user's edit, the step count would rise.
TEST_P(Bindings, AModelChangeShowsAndDoesNotComeBackAsAnEdit) {
    const int steps = Editor.StepCount();
    GetParam().ModelChange(*Item);
    EXPECT_TRUE(GetParam().ControlShowsChange(*this));
    EXPECT_EQ(Editor.StepCount(), steps);
}

// Modified is compared with false rather than with an earlier value, so the fixture must leave the
// structure unmodified up to here.
TEST_P(Bindings, TheValueItHoldsAnnouncesNothing) {
    Listen();
    GetParam().SameValue(*Item);
    EXPECT_EQ(Heard.Changes, 0);
    EXPECT_FALSE(Structure.Modified());
}

// The last function of each case repeats a starting value, such as -1 for the choice or "a" for
// the first cell. A default changed in TKitItem has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Bindings,
    ::testing::Values(
        TBindingCase{"check box", [](KitTest& t) { t.Find<QCheckBox>("cbFlag")->click(); }, false,
                     [](const TKitItem& i) { return i.Flag(); }, [](TKitItem& i) { i.SetFlag(true); },
                     [](KitTest& t) { return t.Find<QCheckBox>("cbFlag")->isChecked(); },
                     [](TKitItem& i) { i.SetFlag(false); }},
        TBindingCase{
            "one-line edit",
            [](KitTest& t) { QTest::keyClicks(t.Find<QLineEdit>("txtLine"), QStringLiteral("ab")); }, true,
            [](const TKitItem& i) { return i.Line() == "ab"; }, [](TKitItem& i) { i.SetLine("loaded"); },
            [](KitTest& t) { return t.Find<QLineEdit>("txtLine")->text() == QStringLiteral("loaded"); },
            [](TKitItem& i) { i.SetLine(""); }},
        TBindingCase{
            "memo",
            [](KitTest& t) {
                auto* memo = t.Find<TTextMemo>("txtLines");
                QTest::keyClicks(memo, QStringLiteral("a"));
                QTest::keyClick(memo, Qt::Key_Return);
                QTest::keyClicks(memo, QStringLiteral("b"));
            },
            true, [](const TKitItem& i) { return i.Lines() == "a\nb"; },
            [](TKitItem& i) { i.SetLines("x\r\ny"); },
            [](KitTest& t) { return t.Find<TTextMemo>("txtLines")->toPlainText() == QStringLiteral("x\ny"); },
            [](TKitItem& i) { i.SetLines(""); }},
        TBindingCase{
            "path edit and its browse button",
            [](KitTest& t) {
                // The name the file dialog will answer with. It must be set before the click,
                // which asks for it at once.
                t.Asker.OpenNames = {QStringLiteral("/chosen/file.txt")};
                t.Find<QPushButton>("Button1")->click();
            },
            false, [](const TKitItem& i) { return i.Path() == "/chosen/file.txt"; },
            [](TKitItem& i) { i.SetPath("/loaded"); },
            [](KitTest& t) { return t.Find<QLineEdit>("txtFile")->text() == QStringLiteral("/loaded"); },
            [](TKitItem& i) { i.SetPath(""); }},
        TBindingCase{"drop-down list",
                     [](KitTest& t) {
                         // The list starts with nothing selected, at -1, so Down selects entry 0,
                         // the value checked below.
                         auto* list = t.Find<QComboBox>("cbChoice");
                         list->setFocus();
                         QTest::keyClick(list, Qt::Key_Down);
                     },
                     false, [](const TKitItem& i) { return i.Choice() == 0; },
                     [](TKitItem& i) { i.SetChoice(1); },
                     [](KitTest& t) { return t.Find<QComboBox>("cbChoice")->currentIndex() == 1; },
                     [](TKitItem& i) { i.SetChoice(-1); }},
        TBindingCase{
            "radio group",
            [](KitTest& t) { t.Find<QGroupBox>("rgRadio")->findChildren<QRadioButton*>()[1]->click(); },
            false, [](const TKitItem& i) { return i.Radio() == 1; }, [](TKitItem& i) { i.SetRadio(1); },
            [](KitTest& t) {
                return t.Find<QGroupBox>("rgRadio")->findChildren<QRadioButton*>()[1]->isChecked();
            },
            [](TKitItem& i) { i.SetRadio(0); }},
        TBindingCase{"tool toggle", [](KitTest& t) { t.Find<QToolButton>("tbToggle")->click(); }, false,
                     [](const TKitItem& i) { return i.Toggle(); }, [](TKitItem& i) { i.SetToggle(true); },
                     [](KitTest& t) { return t.Find<QToolButton>("tbToggle")->isChecked(); },
                     [](TKitItem& i) { i.SetToggle(false); }},
        TBindingCase{"grid",
                     [](KitTest& t) {
                         // Setting the text of the table's cell stands in for typing in it. Row 1,
                         // column 0 is Cells[2].
                         t.Find<QTableWidget>("grdCells")->item(1, 0)->setText(QStringLiteral("typed"));
                     },
                     false, [](const TKitItem& i) { return i.Cells[2] == "typed"; },
                     [](TKitItem& i) { i.SetCell(0, 1, "loaded"); },
                     [](KitTest& t) {
                         return t.Find<QTableWidget>("grdCells")->item(0, 1)->text() ==
                                QStringLiteral("loaded");
                     },
                     [](TKitItem& i) { i.SetCell(0, 0, "a"); }},
        TBindingCase{
            "pattern panel",
            [](KitTest& t) { QTest::keyClicks(t.Find<QLineEdit>("txtPattern"), QStringLiteral("\\d+")); },
            true, [](const TKitItem& i) { return i.Pattern.Pattern() == "\\d+"; },
            [](TKitItem& i) { i.Pattern.SetMultiLine(false); },
            [](KitTest& t) { return !t.Find<QCheckBox>("cbMultiLine")->isChecked(); },
            [](TKitItem& i) { i.Pattern.SetIgnoreCase(true); }}),
    TNamedCase());

TEST_F(KitTest, ControlsCarryTheirNamesAndThePatternPanelHidesItsHiddenBox) {
    for (const char* name :
         {"cbFlag", "txtLine", "txtLines", "txtFile", "Button1", "cbChoice", "rgRadio", "tbToggle",
          "tbCommand", "grdCells", "RegExpFrame1", "txtPattern", "cbIgnoreCase", "cbMultiLine"})
        EXPECT_NE(Find<QWidget>(name), nullptr) << name;
    EXPECT_TRUE(Find<QCheckBox>("cbIgnoreCase")->isVisible());
    // The box is built but hidden, so it can still be found by name. A widget counts as visible
    // only when its parents are shown too, which the check of cbIgnoreCase above also depends on.
    EXPECT_FALSE(Find<QCheckBox>("cbGlobal")->isVisible());
    // The toggle, a separator, then the button.
    EXPECT_EQ(Find<QToolButton>("tbCommand")->x(), 24);
}

// Follows the count through four steps: "abc" is the first, "x" in the memo the second, "d" back
// in the line the third, and "e" after the focus has moved away and back the fourth. No setFocus
// comes between the first three, so a change of control alone must end a step.
TEST_F(KitTest, TypingIntoOneControlIsOneStepUntilTheFocusMoves) {
    auto* line = Find<QLineEdit>("txtLine");
    line->setFocus();
    const int steps = Editor.StepCount();
    QTest::keyClicks(line, QStringLiteral("abc"));
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    // Another control's typing is a step of its own.
    QTest::keyClicks(Find<TTextMemo>("txtLines"), QStringLiteral("x"));
    EXPECT_EQ(Editor.StepCount(), steps + 2);
    QTest::keyClicks(line, QStringLiteral("d"));
    EXPECT_EQ(Editor.StepCount(), steps + 3);
    // The focus moves: the next typing is a new step even in the same control.
    Find<QCheckBox>("cbFlag")->setFocus();
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("e"));
    EXPECT_EQ(Editor.StepCount(), steps + 4);
    EXPECT_EQ(Item->Line(), "abcde");
}

// A memo shows every line end as one, but only the user's edit writes its text back: a text
// nobody edits keeps its bytes, and an edit hands back the whole text with LF line ends.
TEST_F(KitTest, AMemoWritesBackOnlyWhatTheUserEditsWithLfLineEnds) {
    Item->SetLines("x\r\ny\rz\n");
    auto* memo = Find<TTextMemo>("txtLines");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x\ny\nz\n"));
    // Showing the text has turned three kinds of line end into LF in the memo, yet the model must
    // still hold the original bytes.
    EXPECT_EQ(Item->Lines(), "x\r\ny\rz\n");
    memo->setFocus();
    // Moves to the very end, after the last line end, so the "!" stands on a line of its own. This
    // one key makes the memo write back the whole text, and the undo must restore the mixed line
    // ends, not just remove the "!".
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("!"));
    EXPECT_EQ(Item->Lines(), "x\ny\nz\n!");
    Editor.Undo();
    EXPECT_EQ(Item->Lines(), "x\r\ny\rz\n");
}

// No answer is put into OpenNames, so the dialog counts as cancelled. The path must stay as it
// was, while the filter and the starting name show what the dialog was asked with.
TEST_F(KitTest, TheBrowseDialogStartsFromTheEditsTextAndCancelChangesNothing) {
    Item->SetPath("/a/b.txt");
    Find<QPushButton>("Button1")->click();
    EXPECT_EQ(Asker.Filters, std::vector<std::string>{"All files (*)"});
    EXPECT_EQ(Asker.Currents, std::vector<std::string>{"/a/b.txt"});
    EXPECT_EQ(Item->Path(), "/a/b.txt");
}

// The second click throws inside a button's handler. Qt does not support exceptions leaving a
// slot, so the error has to be caught on the way and shown through the asker.
TEST_F(KitTest, AToolButtonRunsItsCommandAndAnErrorGoesToAnErrorBox) {
    Find<QToolButton>("tbCommand")->click();
    Find<QToolButton>("tbCommand")->click();
    EXPECT_EQ(Item->Commands, 2);
    EXPECT_EQ(Asker.Errors, std::vector<std::string>{"The command fails the second time"});
}

// The flag is set by hand and no run takes place. Both edits must reach the model while it is set,
// with no warning shown.
TEST_F(KitTest, EditsGoOnDuringARun) {
    Structure.Engine().Running = true;
    Find<QCheckBox>("cbFlag")->click();
    QTest::keyClicks(Find<QLineEdit>("txtLine"), QStringLiteral("x"));
    Structure.Engine().Running = false;
    EXPECT_TRUE(Item->Flag());
    EXPECT_EQ(Item->Line(), "x");
    EXPECT_TRUE(Asker.Warnings.empty());
}

TEST_F(FrameTest, AFrameGivenTheWrongModelIsAnError) {
    // Called for its side effect: it registers the kit's frame, which must be known before the
    // item is adopted.
    KitRegistry();
    auto misnamed = std::make_unique<TProbeItem>();
    // A copy, so the replaced IsInstance below does not touch the registry that the other tests
    // share.
    TItemClass kind = KitRegistry().Category(TItemCategory::Other)[0];
    // A probe under the kit's kind: its frame expects a TKitItem.
    kind.IsInstance = [](const TBaseItem&) { return true; };
    // With IsInstance accepting anything, the probe passes as a kit by its kind, and the mismatch
    // has to be caught where the frame gets its item.
    EXPECT_THROW(Structure.Adopt(std::move(misnamed), &kind), EError);
}

} // namespace
