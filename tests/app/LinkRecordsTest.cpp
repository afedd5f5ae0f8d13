/*
 * Checks how the record of what passed through a link in the last run reaches the user, as text
 * and on the canvas. The table cases feed entries to a record and compare the text made from it.
 * The window test links two scripted items to viewers, runs the structure, then reads each cord's
 * tool tip and samples its pixels. A cord without a record is solid and has no tip, one that
 * passed something is solid with a tip, and one that passed nothing is dashed and says so.
 */
#include "AppTestSupport.h"
#include "LinkCord.h"
#include "LinkPointWidget.h"
#include "RecordText.h"
#include "TestNames.h"
#include "framework/LinkRecord.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

namespace {

struct TRecordTextCase {
    const char* Name;
    std::vector<std::string> Entries;
    std::string Text;
};

class RecordTextTest : public ::testing::TestWithParam<TRecordTextCase> {};

// The limits show in the last two cases: of 10 entries the newest 8 are listed, starting at 3, and
// an entry of 5000 characters is cut to 4096 and marked. In the second case the expected text is
// split before "b", because that letter is a hexadecimal digit and would be read as part of the
// escape.
const TRecordTextCase RecordTextCases[] = {
    {"nothing", {}, "Nothing passed in the last run"},
    {"one entry, line ends and tabs shown",
     {"a\r\n\tb"},
     "1 entry passed\na\xE2\x86\x90\xE2\x86\xB5\xE2\x86\x92"
     "b"},
    {"an empty entry", {""}, "1 entry passed\n"},
    {"more than are kept",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
     "10 entries passed; the last 8:\n3\n4\n5\n6\n7\n8\n9\n10"},
    {"a long entry",
     {std::string(5000, 'x')},
     "1 entry passed\n" + std::string(4096, 'x') + " \xE2\x80\xA6 (cut)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordTextTest, ::testing::ValuesIn(RecordTextCases), TNamedCase());

// The share of the points along a cord's sagging middle, outside any panel, drawn in its colour.
double InkAlongTheMiddle(QWidget* canvas, const TWorkspace& space, const TLinkCord& cord) {
    const QImage image = canvas->grab().toImage();
    const QColor ink = ToQColor(cord.Color);
    int inked = 0, looked = 0;
    const int y = cord.BoxTop + cord.BoxHeight - 2;
    // Covers the middle third less 3 pixels at each end: a box 300 wide at 0 is sampled from 103
    // to 196.
    for (int x = cord.BoxLeft + cord.BoxWidth / 3 + 3; x < cord.BoxLeft + cord.BoxWidth * 2 / 3 - 3; ++x) {
        const QPoint at = space.ToClient(QPoint(x, y));
        // Points outside the image or under a child widget say nothing about the cord, so they do
        // not enter the share.
        if (!image.rect().contains(at) || canvas->childAt(at)) continue;
        ++looked;
        if (image.pixelColor(at) == ink) ++inked;
    }
    // With no point to look at the result is -1, which fails every lower bound in the test instead
    // of passing for an undrawn cord.
    return looked ? static_cast<double>(inked) / looked : -1;
}

QString ToolTipAt(QWidget* canvas, const TWorkspace& space, const TLinkCord& cord) {
    const QPoint at = space.ToClient(QPoint(cord.BoxLeft + cord.BoxWidth / 2, cord.BoxTop + cord.BoxHeight));
    QHelpEvent help(QEvent::ToolTip, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &help);
    // A tip on its way out still reports its text, so the event tells whether one was shown.
    return help.isAccepted() ? QToolTip::text() : QString();
}

} // namespace

TEST(RecordText, TheMarksAreCharactersTheToolTipsFontHas) {
    const QFontMetrics metrics(QToolTip::font());
    for (const char* mark : RecordMarks) {
        const QString text = QString::fromUtf8(mark);
        // A mark must be a single UTF-16 unit, as only the first one is looked up in the font.
        ASSERT_EQ(text.size(), 1) << mark;
        EXPECT_TRUE(metrics.inFont(text[0])) << mark;
    }
    // The ellipsis of a cut entry too.
    EXPECT_TRUE(metrics.inFont(QChar(0x2026)));
}

TEST_P(RecordTextTest, TellsTheCountAndTheLastEntries) {
    TLinkRecord record;
    for (const std::string& entry : GetParam().Entries)
        record.Note(TFlowState::OneItem, entry);
    EXPECT_EQ(RecordText(record), GetParam().Text);
}

TEST_F(WindowTest, CordsTellWhatPassedInTheLastRunAndAnIdleOneIsDashed) {
    auto* busy = static_cast<TScriptItem*>(Add("script", 0, 0));
    TBaseItem* busyViewer = Add("viewer", 400, 0);
    auto* idle = static_cast<TScriptItem*>(Add("script", 0, 200));
    TBaseItem* idleViewer = Add("viewer", 400, 200);
    // Only the busy script gets entries. The idle one is linked as well but sends nothing, which
    // is what sets "nothing passed" apart from "no run yet".
    busy->Script = {{TFlowState::OneItem, "first"}, {TFlowState::LastItem, "second\tline"}};
    busy->Output->LinkTo(busyViewer->Ports()[0].get());
    idle->Output->LinkTo(idleViewer->Ports()[0].get());
    ASSERT_EQ(Space().Cords().size(), 2u);
    const TLinkCord& busyCord = *Space().Cords()[0];
    const TLinkCord& idleCord = *Space().Cords()[1];
    QWidget* canvas = Space().Canvas();

    // Before any run: solid, and no tip.
    EXPECT_GT(InkAlongTheMiddle(canvas, Space(), idleCord), 0.95);
    EXPECT_EQ(ToolTipAt(canvas, Space(), busyCord), QString());

    Structure().Engine().RunExecute();
    EXPECT_EQ(ToolTipAt(canvas, Space(), busyCord),
              QString::fromUtf8("2 entries passed\nfirst\nsecond\xE2\x86\x92line"));
    EXPECT_EQ(ToolTipAt(canvas, Space(), idleCord), QStringLiteral("Nothing passed in the last run"));
    EXPECT_GT(InkAlongTheMiddle(canvas, Space(), busyCord), 0.95);
    const double idleInk = InkAlongTheMiddle(canvas, Space(), idleCord);
    // Both bounds are needed: the lower one shows that the cord is still drawn, the upper one that
    // it has gaps.
    EXPECT_GT(idleInk, 0.2);
    EXPECT_LT(idleInk, 0.8) << "the idle cord is dashed";

    // Linked anew, the cord has no record of that run.
    idle->Output->LinkTo(idleViewer->Ports()[0].get());
    // The cord is fetched anew and not through idleCord, since linking again may have replaced the
    // object it refers to.
    ASSERT_EQ(Space().Cords().size(), 2u);
    EXPECT_EQ(ToolTipAt(canvas, Space(), *Space().Cords()[1]), QString());
    EXPECT_GT(InkAlongTheMiddle(canvas, Space(), *Space().Cords()[1]), 0.95);
}
