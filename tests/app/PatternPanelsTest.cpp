// What the panels of the pattern items add to the kit's pattern panel: the check button and its
// boxes, the hidden Global box of Select and Split, an invalid pattern at the start of a run, and
// Replace's replacement text.
#include "FrameFixture.h"
#include "RegExpPanel.h"
#include "TestNames.h"
#include "TextMemo.h"
#include "items/Replace.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

struct TCheckCase {
    std::string Name;
    const char* Kind;
    const char* Pattern;
    TAsker::TIcon Icon;
    const char* Text;
    // What the detail says, in that order; none when the pattern checks out.
    std::vector<std::string> Detail;
};

class CheckButton : public FrameTest, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckButton, TellsWhetherThePatternChecksOutAndWhyNot) {
    TBaseItem* item = Add(GetParam().Kind);
    auto* button = Control<QToolButton>(item, "ToolButton1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Check regular expression"));
    EXPECT_FALSE(button->icon().isNull());
    auto* pattern = Control<QLineEdit>(item, "txtPattern");
    QTest::keyClicks(pattern, QString::fromUtf8(GetParam().Pattern));
    // The edit already tells as much while one types.
    const std::string tip = pattern->toolTip().toStdString();
    if (GetParam().Detail.empty()) {
        EXPECT_EQ(tip, "");
    } else {
        EXPECT_EQ(tip.rfind("Invalid RegExp Pattern: ", 0), 0u) << tip;
        for (const std::string& part : GetParam().Detail)
            EXPECT_NE(tip.find(part), std::string::npos) << part << " in " << tip;
    }
    Listen();
    const int steps = Editor.StepCount();
    button->click();
    ASSERT_EQ(Asker.Explained.size(), 1u);
    const TTestAsker::TExplained& box = Asker.Explained[0];
    EXPECT_EQ(box.Icon, GetParam().Icon);
    EXPECT_EQ(box.Text, GetParam().Text);
    size_t at = 0;
    for (const std::string& part : GetParam().Detail) {
        at = box.Detail.find(part, at);
        EXPECT_NE(at, std::string::npos) << part << " in " << box.Detail;
    }
    if (GetParam().Detail.empty()) {
        EXPECT_EQ(box.Detail, "");
    }
    // Checking is no edit, and what the user typed stays.
    EXPECT_EQ(Editor.StepCount(), steps);
    EXPECT_FALSE(Structure.Modified());
    EXPECT_EQ(pattern->text(), QString::fromUtf8(GetParam().Pattern));
    EXPECT_TRUE(Asker.Errors.empty());
}

const std::vector<std::string> NoDetail;

INSTANTIATE_TEST_SUITE_P(
    Hosts, CheckButton,
    ::testing::Values(TCheckCase{"select valid", "select", "\\d+", TAsker::TIcon::Information,
                                 "RegExp Pattern checks out", NoDetail},
                      TCheckCase{"select invalid",
                                 "select",
                                 "ab(c",
                                 TAsker::TIcon::Error,
                                 "Invalid RegExp Pattern",
                                 {"missing closing parenthesis", "at offset 4", "\"ab(c\""}},
                      TCheckCase{"split valid", "split", ",\\s*", TAsker::TIcon::Information,
                                 "RegExp Pattern checks out", NoDetail},
                      TCheckCase{"split invalid",
                                 "split",
                                 "[a-",
                                 TAsker::TIcon::Error,
                                 "Invalid RegExp Pattern",
                                 {"missing terminating ]", "at offset 3", "\"[a-\""}},
                      TCheckCase{"replace valid", "replace", "", TAsker::TIcon::Information,
                                 "RegExp Pattern checks out", NoDetail},
                      TCheckCase{"replace invalid",
                                 "replace",
                                 "a{2,1}",
                                 TAsker::TIcon::Error,
                                 "Invalid RegExp Pattern",
                                 {"out of order", "at offset 5", "\"a{2,1}\""}}),
    TNamedCase());

struct TGlobalCase {
    std::string Name;
    const char* Kind;
    bool Shown;
};

class GlobalBox : public FrameTest, public ::testing::WithParamInterface<TGlobalCase> {};

TEST_P(GlobalBox, ShownOnlyWhereTheHostLetsTheUserChooseAndEveryBoxStartsChecked) {
    TBaseItem* item = Add(GetParam().Kind);
    for (const char* name : {"cbIgnoreCase", "cbMultiLine", "cbGlobal"}) {
        auto* box = Control<QCheckBox>(item, name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isChecked()) << name;
    }
    EXPECT_TRUE(Control<QCheckBox>(item, "cbMultiLine")->isVisible());
    EXPECT_EQ(Control<QCheckBox>(item, "cbGlobal")->isVisible(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Hosts, GlobalBox,
                         ::testing::Values(TGlobalCase{"select", "select", false},
                                           TGlobalCase{"split", "split", false},
                                           TGlobalCase{"replace", "replace", true}),
                         TNamedCase());

// Each shown box starts at its designed place or, where the captions before it needed more room,
// right after the box before it; it is as wide as its caption needs, and all fit the host's panel.
TEST_P(GlobalBox, TheShownBoxesShowTheirWholeCaptionsWithinThePanel) {
    TBaseItem* item = Add(GetParam().Kind);
    auto* panel = Control<TRegExpPanel>(item, "RegExpFrame1");
    struct TDesigned {
        const char* Name;
        int Left, Width;
    };
    int end = 0;
    for (const TDesigned& designed : {TDesigned{"cbIgnoreCase", 0, 81}, TDesigned{"cbMultiLine", 88, 65},
                                      TDesigned{"cbGlobal", 160, 54}}) {
        auto* box = Control<QCheckBox>(item, designed.Name);
        if (box->isHidden()) continue;
        SCOPED_TRACE(designed.Name);
        EXPECT_EQ(box->x(), std::max(designed.Left, end));
        EXPECT_EQ(box->width(), std::max(designed.Width, box->sizeHint().width()));
        EXPECT_EQ(box->y(), 24);
        end = box->x() + box->width();
    }
    EXPECT_LE(end, panel->width());
}

// The mark comes and goes with the keystrokes, and follows a pattern the model changes (an undo).
TEST_F(FrameTest, ThePatternEditIsMarkedWhileItsPatternDoesNotCompile) {
    TBaseItem* item = Add("replace");
    auto* pattern = Control<QLineEdit>(item, "txtPattern");
    const QColor plain = pattern->palette().color(QPalette::Base);
    const auto marked = [&] { return pattern->palette().color(QPalette::Base) != plain; };
    QTest::keyClicks(pattern, QStringLiteral("(a"));
    EXPECT_TRUE(marked());
    EXPECT_NE(pattern->toolTip().indexOf(QStringLiteral("at offset 2")), -1)
        << pattern->toolTip().toStdString();
    QTest::keyClicks(pattern, QStringLiteral(")"));
    EXPECT_FALSE(marked());
    EXPECT_EQ(pattern->toolTip(), QString());
    static_cast<TReplaceItem*>(item)->Pattern.SetPattern("[");
    EXPECT_TRUE(marked());
    EXPECT_NE(pattern->toolTip().indexOf(QStringLiteral("\"[\"")), -1);

    // The tip on screen follows the typing, and goes when the pattern compiles.
    QToolTip::showText(pattern->mapToGlobal(QPoint(4, 4)), pattern->toolTip(), pattern);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::keyClick(pattern, Qt::Key_End);
    QTest::keyClicks(pattern, QStringLiteral("("));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), pattern->toolTip());
    QTest::keyClick(pattern, Qt::Key_Backspace);
    QTest::keyClicks(pattern, QStringLiteral("]"));
    EXPECT_FALSE(marked());
    // A tip fades out once told to go.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        << QToolTip::text().toStdString();
}

// The run stops before any entry is matched, says which pattern, and the panel keeps it.
TEST_F(FrameTest, AnInvalidPatternStopsTheRunAtItsStartAndStaysAsTyped) {
    for (const char* kind : {"select", "split", "replace"}) {
        SCOPED_TRACE(kind);
        Structure.ClearStructure();
        TBaseItem* item = Add(kind);
        auto* pattern = Control<QLineEdit>(item, "txtPattern");
        QTest::keyClicks(pattern, QStringLiteral("(x"));
        const TRunResult result = Structure.Engine().RunExecute();
        EXPECT_TRUE(result.Halted);
        EXPECT_EQ(result.Passes, 0);
        EXPECT_EQ(result.Message.rfind("Syntax error in regular expression: ", 0), 0u) << result.Message;
        EXPECT_NE(result.Message.find("\"(x\""), std::string::npos) << result.Message;
        EXPECT_EQ(pattern->text(), QStringLiteral("(x"));
    }
}

TEST_F(FrameTest, TheReplacementIsTypedInAMemoThatStartsUnwrapped) {
    auto* item = static_cast<TReplaceItem*>(Add("replace"));
    auto* memo = Control<TTextMemo>(item, "txtReplace");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(Control<QCheckBox>(item, "cbWordWrap")->isChecked());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QTest::keyClicks(memo, QStringLiteral("$2"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("$1"));
    EXPECT_EQ(item->ReplaceText(), "$2\n$1");
    Control<QCheckBox>(item, "cbWordWrap")->click();
    EXPECT_TRUE(item->WordWrap());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

} // namespace
