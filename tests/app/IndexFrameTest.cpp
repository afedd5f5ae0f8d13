// The index's panel: a new item shows the defaults, and a start that is not a number stops the
// run with the message that names it while the panel keeps what was typed.
#include "frames/IndexFrame.h"
#include "FrameFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

TEST_F(FrameTest, ANewIndexShowsItsDefaultsUnderTheirCaptions) {
    auto* frame = FrameOf<TIndexFrame>(Add("index"));
    EXPECT_EQ(frame->txtStart->text().toStdString(), "1");
    EXPECT_EQ(frame->txtStep->text().toStdString(), "1");
    EXPECT_EQ(frame->txtFormatLength->text().toStdString(), "6");
    // Checked before the rows are read by index.
    ASSERT_EQ(frame->cbFormat->count(), 3);
    EXPECT_EQ(frame->cbFormat->currentText().toStdString(), "Variable length");
    EXPECT_EQ(frame->cbFormat->itemText(2).toStdString(), "Left-pad spaces");
    EXPECT_FALSE(frame->cbFormat->isEditable());
    std::vector<std::string> captions;
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        auto* label = frame->findChild<QLabel*>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        captions.push_back(label->text().toStdString());
        // A label narrower than its size hint would cut its caption off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Start", "Step", "Format"}));
    // The buddy ties the caption to its edit, for the focus and for screen readers.
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), frame->txtStart);
    EXPECT_EQ(frame->txtFormatLength->geometry(), QRect(136, 88, 25, 21));
}

TEST_F(FrameTest, AnIndexStartThatIsNoNumberStopsTheRunAndStaysAsTyped) {
    TBaseItem* index = Add("index");
    auto* frame = FrameOf<TIndexFrame>(index);
    // Selects the default so that the typing replaces it; otherwise the keys would be added to the
    // 1 already there.
    frame->txtStart->selectAll();
    QTest::keyClicks(frame->txtStart, QStringLiteral("1x"));
    // The text is taken as typed and judged at the run, so the message comes from here and not
    // from the edit.
    Structure.Engine().RunExecute();
    EXPECT_EQ(Host.LastResult.Message, "Index: '1x' is not a valid integer value");
    EXPECT_EQ(frame->txtStart->text().toStdString(), "1x");
    // The item holds the start as text, which is why a value that is no number survives the failed
    // run in the model as well as in the panel.
    EXPECT_EQ(static_cast<TIndexItem*>(index)->StartText(), "1x");
}

} // namespace
