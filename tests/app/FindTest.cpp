// Find: the items whose captions, kinds or setting texts hold a text, letter case aside; the bar
// goes through them round the ends, selects each and scrolls it into view, counts them, and gives
// the focus back when it closes.
#include "FindBar.h"
#include "FrameFixture.h"
#include "ItemSearch.h"
#include "items/Constant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Sets a value through the kind's declaration, found by key. The assertion guards the null pointer
// but leaves just this function, so a caller goes on with the setting unchanged.
void SetSetting(TBaseItem& item, const char* key, const std::string& value) {
    const TSettingDeclaration* setting = FindSetting(*item.Kind()->Settings, key);
    ASSERT_NE(setting, nullptr) << key;
    setting->Set(item, value);
}

class FindTest : public FrameTest {
public:
    // The order of creation gives the labels "item 1" to "item 4" that the tests expect. "Beta"
    // stands in the settings of two items in different letter case, and Far lies well outside the
    // 900 by 600 view, so reaching it needs a scroll.
    FindTest() : Bar(Structure, Space, &Window) {
        Constant = Add("const", 0, 0);
        SetSetting(*Constant, "value", "Alpha and Beta");
        Replace = Add("replace", 250, 0);
        SetSetting(*Replace, "replace", "beta's place");
        Viewer = Add("viewer", 500, 0);
        Far = Add("const", 2400, 1800);
        SetSetting(*Far, "value", "far beyond the view");
        QApplication::processEvents();
    }
    // Gives labels in the order of the search, so a case checks the order as well as the matches.
    std::vector<std::string> Found(const char* text) {
        std::vector<std::string> labels;
        for (TBaseItem* item : FindItems(Structure, QString::fromUtf8(text)))
            labels.push_back(Structure.ItemLabel(*item));
        return labels;
    }
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Bar.Field(), Qt::Key(key), modifiers);
    }
    std::string Count() { return Bar.CountText().toStdString(); }
    // The scroll position is the view's top left corner in the items' coordinates; the whole item
    // must lie inside, not just a part.
    bool Visible(const TBaseItem* item) {
        return QRect(Space.ScrollPos(), Space.viewport()->size())
            .contains(QRect(item->Left(), item->Top(), item->Width(), item->Height()));
    }

    // Bar works on the structure and workspace of the base class, which are built before it and
    // outlive it. The items belong to the structure, so a pointer is dead once its item is
    // destroyed.
    TFindBar Bar;
    TBaseItem* Constant;
    TBaseItem* Replace;
    TBaseItem* Viewer;
    TBaseItem* Far;
};

struct TFindCase {
    const char* Text;
    std::vector<std::string> Found;
};

TEST_F(FindTest, CaptionsKindsAndSettingTextsMatchLetterCaseAside) {
    // An empty text finds nothing rather than everything. "constant VALUE" finds both constants
    // though neither setting holds it.
    const std::vector<TFindCase> cases = {
        {"BETA", {"item 1 (const)", "item 2 (replace)"}},         // a constant's text, a replacement
        {"viewer", {"item 3 (viewer)"}},                          // the kind's title
        {"constant VALUE", {"item 1 (const)", "item 4 (const)"}}, // the kind's caption
        {"zzz", {}},
        {"", {}},
        {"(", {}}, // plain text, no pattern
    };
    for (const TFindCase& c : cases)
        EXPECT_EQ(Found(c.Text), c.Found) << c.Text;
}

// Traces the ring over items 1 and 4: typing selects the first without Enter, Enter goes to Far,
// the next step wraps to Constant, the previous one wraps back to Far, and Shift+Enter returns to
// Constant.
TEST_F(FindTest, EnterAndTheNextAndPreviousCommandsGoRoundTheMatchesAndCountThem) {
    Bar.Open();
    QTest::keyClicks(Bar.Field(), QStringLiteral("const"));
    EXPECT_EQ(Count(), "1 of 2");
    EXPECT_EQ(Structure.Selection(), std::vector<TBaseItem*>{Constant});
    Type(Qt::Key_Return);
    EXPECT_EQ(Count(), "2 of 2");
    EXPECT_EQ(Structure.Selection(), std::vector<TBaseItem*>{Far});
    // The count is also the field's accessible description, so a screen reader can tell it.
    EXPECT_EQ(Bar.Field()->accessibleDescription().toStdString(), "2 of 2");
    EXPECT_TRUE(Visible(Far));
    Bar.GoNext();
    EXPECT_EQ(Count(), "1 of 2");
    EXPECT_TRUE(Visible(Constant));
    Bar.GoPrevious();
    EXPECT_EQ(Count(), "2 of 2");
    Type(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Count(), "1 of 2");
    QTest::keyClicks(Bar.Field(), QStringLiteral("zzz"));
    EXPECT_EQ(Count(), "No match");
    // A text without a match leaves the last selection standing.
    EXPECT_EQ(Structure.Selection(), std::vector<TBaseItem*>{Constant});
}

TEST_F(FindTest, TheMatchesFollowTheStructureBetweenSteps) {
    Bar.Open();
    QTest::keyClicks(Bar.Field(), QStringLiteral("beta"));
    EXPECT_EQ(Count(), "1 of 2");
    // The destroyed item was the next match. The step has to search again, or it would go to an
    // item that is gone; with one match left it comes round to the same one.
    Structure.DestroyItem(Replace);
    Bar.GoNext();
    EXPECT_EQ(Count(), "1 of 1");
    EXPECT_EQ(Structure.Selection(), std::vector<TBaseItem*>{Constant});
}

TEST_F(FindTest, EscapeClosesTheBarAndGivesTheFocusBack) {
    auto* text = Control<QPlainTextEdit>(Viewer, "txtDisplay");
    // Some widget must have the focus before the bar opens, so that there is one to give it back
    // to.
    text->setFocus();
    Bar.Open();
    EXPECT_TRUE(Bar.isVisible());
    EXPECT_TRUE(Bar.Field()->hasFocus());
    Type(Qt::Key_Escape);
    EXPECT_FALSE(Bar.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), text);
}

// Runs in the main window, where the keys go through its own commands; the tests above call the
// bar directly.
TEST_F(WindowTest, CtrlFOpensTheFindBarAndF3AndShiftF3GoOn) {
    TBaseItem* first = Add("viewer", 0, 0);
    TBaseItem* second = Add("viewer", 300, 0);
    QApplication::processEvents();
    Win->activateWindow();
    // Focus can be checked only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    Space().Canvas()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    TFindBar& bar = Win->FindBar();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_TRUE(bar.Field()->hasFocus());
    QTest::keyClicks(bar.Field(), QStringLiteral("Viewer"));
    EXPECT_EQ(Structure().Selection(), std::vector<TBaseItem*>{first});
    // Sent to the field, so the command has to work while the bar has the focus.
    QTest::keyClick(bar.Field(), Qt::Key_F3);
    EXPECT_EQ(Structure().Selection(), std::vector<TBaseItem*>{second});
    EXPECT_EQ(bar.CountText().toStdString(), "2 of 2");
    QTest::keyClick(bar.Field(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Structure().Selection(), std::vector<TBaseItem*>{first});
    QTest::keyClick(bar.Field(), Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Space().Canvas());
    // Leaves New a structure with no changes to save.
    Structure().SetModified(false);
    Win->Action("aNew")->trigger();
    EXPECT_EQ(bar.CountText().toStdString(), "") << "New forgets the count of the structure gone";
}

} // namespace
