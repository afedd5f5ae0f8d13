// Where each panel's controls and ports sit, at the kind's own size and after the item grew by
// 40 x 20 (as far as its limits let it): their designed places and their anchors at once. (The
// option boxes of the pattern panel and Large file's read type list make room for their captions
// in the font they are shown in; their own tests are with their panels.)
#include "FrameFixture.h"
#include "TestNames.h"

#include <QToolButton>

#include <ostream>

// Readable failures.
static void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << " x " << r.height();
}

namespace {

struct TPlaceCase {
    std::string Name;
    const char* Kind;
    // A control's objectName, or "port:" and a port's link name.
    const char* Control;
    QRect AtDesign;
    QRect Grown;
};

class PanelLayout : public FrameTest, public ::testing::WithParamInterface<TPlaceCase> {
public:
    QWidget* Find(const TBaseItem* item) {
        const std::string control = GetParam().Control;
        const std::string port = "port:";
        if (control.compare(0, port.size(), port) == 0) {
            const TLinkPoint* linkPoint = item->FindPort(control.substr(port.size()));
            return linkPoint ? Space.FrameOf(item)->PortWidget(*linkPoint) : nullptr;
        }
        return Control<QWidget>(item, GetParam().Control);
    }
};

TEST_P(PanelLayout, ControlsSitWhereTheKindPutsThemAndFollowTheirAnchors) {
    TBaseItem* item = Add(GetParam().Kind, 10, 10);
    QWidget* control = Find(item);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisibleTo(Space.FrameOf(item)));
    EXPECT_EQ(control->geometry(), GetParam().AtDesign);
    item->SetSize(item->Width() + 40, item->Height() + 20);
    EXPECT_EQ(control->geometry(), GetParam().Grown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PanelLayout,
    ::testing::Values(
        TPlaceCase{"clipboard button", "clipboard", "ToolButton1", {0, 15, 16, 15}, {0, 15, 16, 15}},
        TPlaceCase{"clipboard port", "clipboard", "port:inout", {16, 40, 40, 17}, {16, 40, 40, 17}},
        TPlaceCase{"file path", "file", "txtFile", {8, 32, 134, 21}, {8, 32, 174, 21}},
        TPlaceCase{"file browse", "file", "Button1", {148, 32, 21, 21}, {188, 32, 21, 21}},
        TPlaceCase{"file write port", "file", "port:write", {8, 88, 73, 17}, {8, 88, 73, 17}},
        TPlaceCase{"file read port", "file", "port:read", {88, 88, 81, 17}, {88, 88, 81, 17}},
        TPlaceCase{"large file path", "largefile", "txtFile", {8, 32, 206, 21}, {8, 32, 246, 21}},
        TPlaceCase{"large file browse", "largefile", "Button1", {220, 32, 21, 21}, {260, 32, 21, 21}},
        TPlaceCase{"large file write port", "largefile", "port:write", {8, 116, 73, 17}, {8, 116, 73, 17}},
        TPlaceCase{"large file read port", "largefile", "port:read", {88, 116, 81, 17}, {88, 116, 81, 17}},
        TPlaceCase{"select check button", "select", "ToolButton1", {0, 15, 16, 15}, {0, 15, 16, 15}},
        TPlaceCase{"select pattern panel", "select", "RegExpFrame1", {8, 32, 201, 42}, {8, 32, 241, 42}},
        TPlaceCase{"select pattern", "select", "txtPattern", {0, 0, 201, 21}, {0, 0, 241, 21}},
        TPlaceCase{"select input", "select", "port:input", {8, 80, 41, 17}, {8, 80, 41, 17}},
        TPlaceCase{"select matches", "select", "port:match", {56, 80, 57, 17}, {56, 80, 57, 17}},
        TPlaceCase{"select doesn't match", "select", "port:nomatch", {120, 80, 89, 17}, {120, 80, 89, 17}},
        TPlaceCase{"split pattern panel", "split", "RegExpFrame1", {8, 32, 187, 42}, {8, 32, 227, 42}},
        TPlaceCase{"split input", "split", "port:input", {8, 80, 41, 17}, {8, 80, 41, 17}},
        TPlaceCase{"split inbetweens", "split", "port:nomatch", {56, 80, 73, 17}, {56, 80, 73, 17}},
        TPlaceCase{"split matches", "split", "port:match", {136, 80, 57, 17}, {136, 80, 57, 17}},
        TPlaceCase{"replace pattern panel", "replace", "RegExpFrame1", {8, 32, 215, 42}, {8, 32, 255, 42}},
        TPlaceCase{"replace replacement", "replace", "txtReplace", {8, 76, 215, 42}, {8, 76, 255, 62}},
        TPlaceCase{"replace word wrap", "replace", "cbWordWrap", {120, 125, 95, 17}, {120, 145, 135, 17}},
        TPlaceCase{"replace input", "replace", "port:input", {8, 125, 49, 17}, {8, 145, 49, 17}},
        TPlaceCase{"replace output", "replace", "port:output", {64, 125, 49, 17}, {64, 145, 49, 17}}),
    TNamedCase());

} // namespace

namespace {

// The memo panels' "Word wrap" box shows its whole caption at every width the item may have, and
// keeps clear of the port before it and the resize grip after it.
class WordWrapFits : public FrameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordWrapFits, AtEveryAllowedWidth) {
    TBaseItem* item = Add(GetParam(), 10, 10);
    auto* box = Control<QWidget>(item, "cbWordWrap");
    ASSERT_NE(box, nullptr);
    auto* memo = Control<QWidget>(item, "txtDisplay");
    const QRect port = Space.FrameOf(item)->PortWidget(*item->Ports()[0])->geometry();
    for (int width = item->MinWidth; width <= item->DesignWidth() + 40; ++width) {
        item->SetSize(width, item->Height());
        const QRect grip(width - 16, item->Height() - 16, 16, 16);
        EXPECT_GE(box->width(), box->sizeHint().width()) << "at a width of " << width;
        EXPECT_LT(box->geometry().right(), width) << "at a width of " << width;
        for (QRect other : {port, grip, memo->geometry()})
            EXPECT_FALSE(box->geometry().intersects(other)) << "at a width of " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(MemoPanels, WordWrapFits, ::testing::Values("const", "viewer"));

} // namespace
