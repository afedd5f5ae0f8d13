// The comment's panel: the lock makes the text read-only and disables the style buttons, the
// memo's font follows the styles, and the memo takes the colours of a tool tip.
#include "frames/CommentFrame.h"
#include "FrameFixture.h"
#include "TextMemo.h"

#include <QApplication>
#include <QToolButton>

namespace {

class CommentFrameTest : public FrameTest {
public:
    // FrameOf needs the item, so Item must be initialised first. Members are initialised in the
    // order they are declared, which is why Item stands before Frame below.
    CommentFrameTest()
        : Item(static_cast<TCommentItem*>(Add("comment"))), Frame(FrameOf<TCommentFrame>(Item)) {}

    // In the order bold, italic, underline, as the expected lists are written.
    std::vector<bool> StylesEnabled() const {
        return {Frame->tbBold->isEnabled(), Frame->tbItalic->isEnabled(), Frame->tbUnderline->isEnabled()};
    }

    TCommentItem* Item;
    TCommentFrame* Frame;
};

TEST_F(CommentFrameTest, TheLockMakesTheTextReadOnlyDisablesTheStylesAndTakesTheFocus) {
    Listen();
    Frame->tbLocked->click();
    EXPECT_TRUE(Item->Locked());
    EXPECT_TRUE(Structure.Modified());
    EXPECT_TRUE(Frame->txtComment->isReadOnly());
    EXPECT_EQ(StylesEnabled(), (std::vector<bool>{false, false, false}));
    // The focus goes to the memo, so the keys typed next do reach it and are dropped only because
    // it is read-only.
    EXPECT_EQ(QApplication::focusWidget(), Frame->txtComment);
    QTest::keyClicks(Frame->txtComment, QStringLiteral("typed"));
    EXPECT_EQ(Item->Text(), "");

    // A second click unlocks, and the same typing now arrives in the item.
    Frame->tbLocked->click();
    EXPECT_FALSE(Frame->txtComment->isReadOnly());
    EXPECT_EQ(StylesEnabled(), (std::vector<bool>{true, true, true}));
    QTest::keyClicks(Frame->txtComment, QStringLiteral("typed"));
    EXPECT_EQ(Item->Text(), "typed");
}

TEST_F(CommentFrameTest, TheFontFollowsTheStylesFromTheButtonsAndFromTheModel) {
    Listen();
    Frame->tbBold->click();
    EXPECT_TRUE(Item->Bold());
    EXPECT_TRUE(Structure.Modified());
    Frame->tbUnderline->click();
    // This is a copy of the memo's font at this moment, so it has to be fetched again after the
    // model changes.
    QFont font = Frame->txtComment->font();
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(font.pointSize(), 8);

    // As a load sets them: a locked comment with italic only.
    Item->SetBold(false);
    Item->SetUnderline(false);
    Item->SetItalic(true);
    // Locking comes last here, and the styles set before it must still show: italic stays checked
    // although its button is disabled.
    Item->SetLocked(true);
    font = Frame->txtComment->font();
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(Frame->tbItalic->isChecked());
    EXPECT_TRUE(Frame->tbLocked->isChecked());
    EXPECT_EQ(StylesEnabled(), (std::vector<bool>{false, false, false}));
}

// The memo's Base and Text roles are compared with the application's ToolTipBase and ToolTipText,
// so the test holds under whatever palette the platform supplies.
TEST_F(CommentFrameTest, TheNoteIsInToolTipColoursAndTheButtonsAreNamed) {
    const QPalette& colours = Frame->txtComment->palette();
    EXPECT_EQ(colours.color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(colours.color(QPalette::Text), QApplication::palette().color(QPalette::ToolTipText));
    std::vector<std::string> hints;
    // The name for assistive tools must equal the tool tip, as the buttons are told apart by it.
    for (QToolButton* button : {Frame->tbLocked, Frame->tbBold, Frame->tbItalic, Frame->tbUnderline}) {
        hints.push_back(button->toolTip().toStdString());
        EXPECT_EQ(button->accessibleName(), button->toolTip());
    }
    EXPECT_EQ(hints,
              (std::vector<std::string>{"Lock comment text (read-only)", "Bold", "Italic", "Underline"}));
    EXPECT_EQ(Frame->tbUnderline->x(), 48);
}

} // namespace
