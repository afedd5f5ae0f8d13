// The window's rules as plain functions: cord geometry, selection rectangle, auto-scroll, moves,
// the Add menu's cascade, captions and questions, the command line, text crossings.
#include "AnchorLayout.h"
#include "CommandLine.h"
#include "LinkCord.h"
#include "QtText.h"
#include "TextMemo.h"
#include "WindowTexts.h"
#include "WorkspaceRules.h"

#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// P1 and P2 are the cord's ends in workspace coordinates, and Left to Bottom the edges expected
// for its box. Points are measured from the box's top left corner, not from the workspace's.
struct TCordCase {
    std::string Name;
    TPoint P1, P2;
    int Left, Top, Right, Bottom;
    std::array<TPoint, 4> Points;
};

class CordGeometry : public ::testing::TestWithParam<TCordCase> {};

// The box runs from the left end's X to 10 past the right end's, and from 5 above the higher end
// down to the sag below the lower one. For {0, 100} and {40, 100} that is 0 to 50 and 95 to 110.
TEST_P(CordGeometry, SetEndsPlacesTheBoxAndTheLine) {
    const TCordCase& c = GetParam();
    TLinkCord cord;
    cord.SetEnds(c.P1, c.P2);
    EXPECT_EQ(cord.BoxLeft, c.Left);
    EXPECT_EQ(cord.BoxTop, c.Top);
    EXPECT_EQ(cord.BoxLeft + cord.BoxWidth, c.Right);
    EXPECT_EQ(cord.BoxTop + cord.BoxHeight, c.Bottom);
    // The two inner points lie at a third and two thirds of the box width, rounded down, and at
    // the full box height: a box 410 wide and 155 high has them at {136, 155} and {272, 155}.
    EXPECT_EQ(cord.Points(), c.Points);
}

// The sag is a quarter of the horizontal distance: 40 gives 10 and 400 gives 100. The left end
// comes first in the line whichever way the ends are given. With equal X the second end comes
// first, which is why the vertical cord starts at {5, 50}.
INSTANTIATE_TEST_SUITE_P(
    Cases, CordGeometry,
    ::testing::Values(
        // Side by side, 40 apart: sag 10.
        TCordCase{
            "side by side", {0, 100}, {40, 100}, 0, 95, 50, 110, {{{5, 0}, {16, 15}, {32, 15}, {45, 0}}}},
        // The same, given right to left.
        TCordCase{
            "right to left", {40, 100}, {0, 100}, 0, 95, 50, 110, {{{5, 0}, {16, 15}, {32, 15}, {45, 0}}}},
        // One above the other: 10 wide, no sag.
        TCordCase{
            "one above the other", {50, 10}, {50, 60}, 50, 5, 60, 60, {{{5, 50}, {3, 55}, {6, 55}, {5, 0}}}},
        // Rising to the right: the right end is higher.
        TCordCase{"rising to the right",
                  {0, 100},
                  {400, 20},
                  0,
                  15,
                  410,
                  200,
                  {{{5, 80}, {136, 185}, {272, 185}, {405, 0}}}},
        // Falling to the right, 400 apart: sag 100 below the lower end.
        TCordCase{"falling to the right",
                  {0, 0},
                  {400, 50},
                  0,
                  -5,
                  410,
                  150,
                  {{{5, 0}, {136, 155}, {272, 155}, {405, 50}}}}),
    TNamedCase());

// Anchor is where the drag began and End where the pointer is now, so their order carries the
// direction.
struct TBandCase {
    std::string Name;
    TBounds Item;
    TPoint Anchor, End;
    bool Selected;
};

class BandRule : public ::testing::TestWithParam<TBandCase> {};

// Only the horizontal direction picks the rule. Going from Y 160 up to 90 while moving right still
// demands that the item lies wholly inside.
TEST_P(BandRule, RightwardNeedsWhollyInsideLeftwardTouching) {
    const TBandCase& c = GetParam();
    EXPECT_EQ(BandSelects(c.Item, c.Anchor, c.End), c.Selected);
}

// Left, top, right and bottom edges, so the item is 100 wide and 50 high. The TRect values in the
// anchor test below are position and size instead.
const TBounds Item{100, 100, 200, 150};

// The pairs of cases pin the edges down to one unit. A leftward band ending at X 200 touches the
// item, one ending at 201 does not; a rightward band ending at 199 leaves out the item's edge at
// 200. Straight down has equal X values and so falls under the touching rule, where reaching Y 100
// is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandRule,
    ::testing::Values(
        // Drawn to the right: wholly inside, edges included.
        TBandCase{"rightward wholly inside", Item, {90, 90}, {210, 160}, true},
        TBandCase{"rightward on the edges", Item, {100, 100}, {200, 150}, true},
        TBandCase{"rightward cutting the item", Item, {90, 90}, {150, 160}, false},
        // Lower left to upper right.
        TBandCase{"lower left to upper right", Item, {90, 160}, {210, 90}, true},
        TBandCase{"lower left to upper right cutting", Item, {90, 160}, {199, 90}, false},
        // Drawn to the left: touching is enough, edges included.
        TBandCase{"leftward overlapping", Item, {150, 90}, {50, 120}, true},
        TBandCase{"leftward touching the right edge", Item, {250, 90}, {200, 120}, true},
        TBandCase{"leftward just past the right edge", Item, {250, 90}, {201, 120}, false},
        TBandCase{"leftward just below", Item, {150, 151}, {50, 170}, false},
        TBandCase{"leftward touching the bottom edge", Item, {150, 150}, {50, 170}, true},
        // Straight down counts as drawn to the left.
        TBandCase{"straight down", Item, {150, 0}, {150, 100}, true}),
    TNamedCase());

struct TScrollCase {
    std::string Name;
    TPoint Pos;
    TPoint Step;
};

class AutoScroll : public ::testing::TestWithParam<TScrollCase> {};

// The position is measured from the corner of a visible area 400 wide and 300 high, and X and Y
// are worked out separately. 460 is 60 too far and gives 30; 410 is 10 too far, and its half, 5,
// is raised to 20. A position exactly on the edge gives no step.
TEST_P(AutoScroll, StepIsHalfTheOvershootAndAtLeastTwenty) {
    const TScrollCase& c = GetParam();
    const TPoint step = AutoScrollStep(c.Pos, 400, 300);
    EXPECT_EQ(step.X, c.Step.X);
    EXPECT_EQ(step.Y, c.Step.Y);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoScroll,
                         ::testing::Values(TScrollCase{"inside", {200, 150}, {0, 0}},
                                           TScrollCase{"sixty beyond the right", {460, 150}, {30, 0}},
                                           TScrollCase{"ten beyond the right", {410, 150}, {20, 0}},
                                           TScrollCase{"on the corner", {400, 300}, {0, 0}},
                                           TScrollCase{"hundred beyond the left", {-100, 150}, {-50, 0}},
                                           TScrollCase{"beyond left and bottom", {-1, 350}, {-20, 25}},
                                           TScrollCase{"beyond the top", {200, -41}, {0, -20}}),
                         TNamedCase());

// Each coordinate is held at 0 by itself: 100 - 120 becomes 0 while 120 - 50 stays 70. Two items
// at X 20 and 120 moved by -50 therefore land at 0 and 70, closer together than before.
TEST(MovedPosition, StopsAtTheWorkspaceOriginEachOnItsOwn) {
    EXPECT_EQ(MovedPosition({20, 100}, {-50, 0}), (TPoint{0, 100}));
    EXPECT_EQ(MovedPosition({120, 100}, {-50, -120}), (TPoint{70, 0}));
    EXPECT_EQ(MovedPosition({120, 100}, {30, 40}), (TPoint{150, 140}));
}

// The caller keeps the state: NextCascadePos hands out a position and moves the cascade on by 20
// each way. After 25 steps it stands at 500, and the next call starts again at the origin. The 28
// calls cover one full round and the first two positions of the next.
TEST(Cascade, TwentySixPositionsThenAgain) {
    TPoint cascade;
    std::vector<TPoint> positions;
    for (int i = 0; i < 28; ++i)
        positions.push_back(NextCascadePos(cascade));
    EXPECT_EQ(positions[0], (TPoint{0, 0}));
    EXPECT_EQ(positions[1], (TPoint{20, 20}));
    EXPECT_EQ(positions[25], (TPoint{500, 500}));
    EXPECT_EQ(positions[26], (TPoint{0, 0}));
    EXPECT_EQ(positions[27], (TPoint{20, 20}));
}

// An empty file name gives the program's name alone, otherwise the whole path is shown. The
// question about selected items keeps its plural form for any count tried here, nought included.
TEST(WindowTexts, CaptionAndQuestions) {
    EXPECT_EQ(WindowCaption(""), "Strandwise");
    EXPECT_EQ(WindowCaption("/home/u/a.stw"), "SW - /home/u/a.stw");
    EXPECT_EQ(DeleteSelectedQuestion(2), "Delete 2 selected items?");
    EXPECT_EQ(DeleteSelectedQuestion(0), "Delete 0 selected items?");
    EXPECT_EQ(DeleteItemQuestion("Constant"), "Delete Constant?");
}

struct TLineCase {
    std::string Name;
    QStringList Arguments;
    bool Debug, RunAndQuit;
    QStringList Files;
};

class CommandLineRule : public ::testing::TestWithParam<TLineCase> {};

// Debug is recognised with a slash or two dashes and in any mix of upper and lower case.
TEST_P(CommandLineRule, SwitchesAndFiles) {
    const TLineCase& c = GetParam();
    const TCommandLine line = ParseCommandLine(c.Arguments);
    EXPECT_EQ(line.Debug, c.Debug);
    EXPECT_EQ(line.RunAndQuit, c.RunAndQuit);
    EXPECT_EQ(line.Files, c.Files);
}

QStringList L(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// A leading slash does not make a switch: "/home/u/b.stw" is kept as a file. The unknown "-x" and
// the empty argument land neither in the flags nor in Files, and the files keep their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRule,
    ::testing::Values(TLineCase{"no arguments", L({}), false, false, L({})},
                      TLineCase{"slash debug and a file", L({"/debug", "a.stw"}), true, false, L({"a.stw"})},
                      TLineCase{"double dash debug", L({"--DEBUG"}), true, false, L({})},
                      TLineCase{"mixed case debug and a path", L({"/Debug", "/home/u/b.stw"}), true, false,
                                L({"/home/u/b.stw"})},
                      TLineCase{"switches ignored and two files",
                                L({"-x", "", "--run-and-quit", "c.stw", "d.stw"}), false, true,
                                L({"c.stw", "d.stw"})}),
    TNamedCase());

// After the rectangle and its anchors come the parent's old width and height, then the new ones.
// Here the parent grows by 100 and 50. Anchored to both sides, the memo stretches: 195 + 100 wide
// and 131 + 50 high.
TEST(Anchors, StretchKeepOrFollow) {
    const TRect memo{8, 32, 195, 131};
    EXPECT_EQ(AnchoredRect(memo, akLeft | akTop | akRight | akBottom, 211, 194, 311, 244),
              (TRect{8, 32, 295, 181}));
    const TRect port{8, 170, 49, 17};
    // Anchored to the bottom but not the top, the port keeps its height and moves down: 170 + 50 =
    // 220. The next one does the same to the right: 115 + 100 = 215.
    EXPECT_EQ(AnchoredRect(port, akLeft | akBottom, 211, 194, 311, 244), (TRect{8, 220, 49, 17}));
    const TRect tiny{115, 35, 32, 17};
    EXPECT_EQ(AnchoredRect(tiny, akTop | akRight, 155, 60, 255, 60), (TRect{215, 35, 32, 17}));
}

// A CR LF pair counts as one line end, and so does a lone CR. Taking the two characters of a pair
// separately would double the lines: "x\r\n\r\ny\r" has to become "x\n\ny\n", with one empty line.
TEST(DisplayText, AMemoShowsEveryLineEndAsLfAndHandsBackLf) {
    EXPECT_EQ(ToDisplayText("a\r\nb\rc\nd").toStdString(), "a\nb\nc\nd");
    TTextMemo memo(nullptr);
    memo.setPlainText(ToDisplayText("x\r\n\r\ny\r"));
    EXPECT_EQ(memo.Text(), "x\n\ny\n");
    // Qt's toPlainText turns a no-break space into an ordinary one, so Text must keep it by other
    // means. The literal is split because the b after \xA0 would be read as another hexadecimal
    // digit.
    memo.setPlainText(ToQ("no\xC2\xA0"
                          "break\tand tab"));
    EXPECT_EQ(memo.Text(), "no\xC2\xA0"
                           "break\tand tab");
}

} // namespace

// Unlike the debug switch, these are matched with their case, and the long forms need both dashes:
// "--HELP" and "-version" set neither flag.
TEST(CommandLine, HelpAndVersionAreSeenAmongOtherArguments) {
    const struct {
        QStringList Arguments;
        bool Help, Version;
    } cases[] = {
        {L({"--help"}), true, false},
        {L({"a.stw", "-h"}), true, false},
        {L({"--version", "/debug"}), false, true},
        {L({"--HELP", "-version"}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        const TCommandLine line = ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.Help, c.Help);
        EXPECT_EQ(line.Version, c.Version);
    }
    // rfind with position 0 can match only at the very start, so this checks how the usage text
    // begins.
    EXPECT_EQ(std::string(WindowUsage).rfind("Usage: strandwise [options] [FILE ...]\n", 0), 0u);
    for (const char* option : {"/DEBUG, --debug", "--run-and-quit", "-h, --help", "--version"})
        EXPECT_NE(std::string(WindowUsage).find(option), std::string::npos) << option;
}
