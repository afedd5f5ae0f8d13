// Mouse work on the workspace: selection, moving, resizing, linking by dragging ports.
#include "AppTestSupport.h"
#include "TestNames.h"
#include "frames/PlainFrame.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {

using Items = std::vector<TBaseItem*>;

// The direction of the drag decides the rule. Rightward from (10, 10) by (170, 120) the rectangle
// ends at x 180 and holds the first item whole. Leftward from (250, 130) it covers x 10 to 250,
// which reaches only part of the item at 200, and that is enough.
TEST_F(WindowTest, RectangleRightwardTakesWhollyInsideLeftwardTouching) {
    TBaseItem* a = Add("probe", 20, 20);
    TBaseItem* b = Add("probe", 200, 20);
    QWidget* canvas = Space().Canvas();
    Drag(canvas, QPoint(10, 10), QPoint(170, 120));
    EXPECT_EQ(Structure().Selection(), Items{a});
    Drag(canvas, QPoint(250, 130), QPoint(-240, -120));
    EXPECT_EQ(Structure().Selection(), (Items{a, b}));
    EXPECT_FALSE(Space().BandVisible());
    // A click on the bare canvas clears the selection.
    Click(canvas, QPoint(600, 400));
    EXPECT_TRUE(Structure().Selection().empty());
}

TEST_F(WindowTest, TitleClicksSelectAloneOrAddWithCtrl) {
    TBaseItem* a = Add("probe", 20, 20);
    TBaseItem* b = Add("probe", 200, 20);
    Click(Title(a), QPoint(20, 5));
    EXPECT_EQ(Structure().Selection(), Items{a});
    Click(Title(b), QPoint(20, 5), Qt::ControlModifier);
    EXPECT_EQ(Structure().Selection(), (Items{a, b}));
    // Ctrl adds and does not toggle, so clicking an item that is already selected changes nothing.
    Click(Title(a), QPoint(20, 5), Qt::ControlModifier);
    EXPECT_EQ(Structure().Selection(), (Items{a, b}));
    Click(Title(b), QPoint(20, 5));
    EXPECT_EQ(Structure().Selection(), Items{b});
}

// The origin holds back each item by itself, not the group as a whole. Moving by -50 would take
// the first from 20 to -30, so it stops at 0, while the others go the full way from 200 to 150 and
// from 400 to 350. The distances within the selection may therefore shrink.
TEST_F(WindowTest, MovingTheSelectionKeepsEachItemInsideTheOrigin) {
    TBaseItem* a = Add("probe", 20, 100);
    TBaseItem* b = Add("probe", 200, 100);
    TBaseItem* c = Add("probe", 400, 100);
    Win->Action("aEditSelectAll")->trigger();
    Structure().SetModified(false);
    Drag(Title(b), QPoint(20, 5), QPoint(-50, 0));
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(b->Left(), 150);
    EXPECT_EQ(c->Left(), 350);
    EXPECT_EQ(FrameOf(b)->x(), 150);
    EXPECT_EQ(Structure().Selection(), (Items{a, b, c}));
    EXPECT_TRUE(Structure().Modified());
}

// Pressing an unselected title first makes that item the whole selection, so the item selected
// before stays at 20 while this one goes from (200, 100) to (230, 140).
TEST_F(WindowTest, DraggingAnUnselectedTitleMovesThatItemAlone) {
    TBaseItem* a = Add("probe", 20, 100);
    TBaseItem* b = Add("probe", 200, 100);
    Space().SelectItem(a, false);
    Drag(Title(b), QPoint(20, 5), QPoint(30, 40));
    EXPECT_EQ(Structure().Selection(), Items{b});
    EXPECT_EQ(b->Left(), 230);
    EXPECT_EQ(b->Top(), 140);
    EXPECT_EQ(a->Left(), 20);
}

// One drag of the resize grip: By is the distance dragged, Width and Height the size expected
// afterwards, and Name labels the case in the test's output.
struct TResizeCase {
    std::string Name;
    const char* Kind;
    QPoint By;
    int Width, Height;
};

class ResizeLimits : public WindowTest, public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(ResizeLimits, TheGripKeepsTheKindsLimits) {
    TBaseItem* item = Add(GetParam().Kind, 10, 10);
    TItemFrame* frame = FrameOf(item);
    // The grip is found by its place, three pixels in from the lower right corner, so nothing else
    // may cover that corner.
    QWidget* grip = frame->childAt(frame->width() - 3, frame->height() - 3);
    ASSERT_NE(grip, nullptr);
    Drag(grip, QPoint(8, 8), GetParam().By);
    EXPECT_EQ(item->Width(), GetParam().Width);
    EXPECT_EQ(item->Height(), GetParam().Height);
    EXPECT_EQ(frame->size(), QSize(GetParam().Width, GetParam().Height));
}

// The first case shows where a constant starts: 251 - 40 by 224 - 30, that is 211 by 194. Dragged
// by (-200, -200) it would come to 11 by -6 and is held at 154 by 82. The small constant starts
// 155 wide; its height stays 60 whatever the drag, and 155 - 100 = 55 is raised to 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeLimits,
    ::testing::Values(TResizeCase{"constant grows", "const", QPoint(40, 30), 251, 224},
                      TResizeCase{"constant at its minimum", "const", QPoint(-200, -200), 154, 82},
                      TResizeCase{"small constant keeps its height", "tinyconst", QPoint(50, 50), 205, 60},
                      TResizeCase{"small constant at its minimum width", "tinyconst", QPoint(-100, 0), 80,
                                  60},
                      TResizeCase{"viewer at its minimum", "viewer", QPoint(-100, -150), 154, 82}),
    TNamedCase());

TEST_F(WindowTest, ControlsFollowTheirAnchorsWhenResized) {
    TBaseItem* item = Add("const", 10, 10);
    item->SetSize(311, 244);
    TLinkPointWidget* port = PortOf(item);
    // The port keeps its distance from the left and bottom edges: with the height at 244 its top
    // is at 220, 24 above the edge. At the starting height of 194 that gives 170.
    EXPECT_EQ(port->geometry(), QRect(8, 220, 49, 17));
}

TEST_F(WindowTest, DraggingOutputOntoInputLinksWithACord) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 300, 0);
    EXPECT_TRUE(DragPort(PortOf(constant), PortOf(viewer)));
    EXPECT_EQ(constant->Ports()[0]->Peer(), viewer->Ports()[0].get());
    ASSERT_EQ(Space().Cords().size(), 1u);
    // The first link gets the first colour of the palette, as none is in use yet.
    EXPECT_EQ(Space().Cords()[0]->Color, LinkColors[0]);
    EXPECT_EQ(Space().CordOf(*constant->Ports()[0]), Space().Cords()[0].get());
}

// A refused drop returns false and must leave nothing behind, neither a half-made link nor a cord.
TEST_F(WindowTest, TheConnectionRuleRefusesDrops) {
    TBaseItem* a = Add("const", 0, 0);
    TBaseItem* b = Add("const", 250, 0);
    TBaseItem* probe = Add("probe", 0, 250);
    EXPECT_FALSE(DragPort(PortOf(a), PortOf(b)));               // output on output
    EXPECT_FALSE(DragPort(PortOf(probe, 0), PortOf(probe, 1))); // ports of one item
    EXPECT_FALSE(a->Ports()[0]->IsLinked());
    EXPECT_FALSE(probe->Ports()[0]->IsLinked());
    EXPECT_TRUE(Space().Cords().empty());
}

// The drag is sent step by step because it has to leave the port and come back to it. The move 40
// pixels down makes it a drag and not a click; the release over the same port then undoes the link
// at both ends.
TEST_F(WindowTest, DraggingALinkedPortOntoItselfUnlinksBothEnds) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 300, 0);
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    TLinkPointWidget* port = PortOf(viewer);
    const QPoint centre = port->rect().center();
    SendMouse(port, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseMove, centre + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseMove, centre, Qt::NoButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(constant->Ports()[0]->IsLinked());
    EXPECT_FALSE(viewer->Ports()[0]->IsLinked());
    EXPECT_TRUE(Space().Cords().empty());
}

TEST_F(WindowTest, CordsAreLaidAgainWhenAnItemMoves) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 300, 0);
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    // Held by reference across the move below, so the cord has to be laid again in place and not
    // replaced by a new one.
    const TLinkCord& cord = *Space().Cords()[0];
    // Port centres: the constant's (32, 178), the viewer's (332, 178).
    EXPECT_EQ(cord.BoxLeft, 32);
    // The centres are 300 apart and the box is 10 wider. With the viewer at x 400 its port centre
    // is at 432, which gives 400 + 10. The box's top is then 5 above the higher end: 178 - 5 =
    // 173.
    EXPECT_EQ(cord.BoxWidth, 310);
    viewer->SetPosition(400, 100);
    EXPECT_EQ(cord.BoxWidth, 410);
    EXPECT_EQ(cord.BoxTop, 173);
}

TEST_F(WindowTest, RightClickPlacesTheNextItemUnlessAKeyIsHeld) {
    QSignalSpy popups(&Space(), &TWorkspace::PopupRequested);
    QWidget* canvas = Space().Canvas();
    // With Ctrl held the press neither opens the menu nor moves the place for the next item.
    SendMouse(canvas, QEvent::MouseButtonPress, QPoint(120, 80), Qt::RightButton, Qt::RightButton,
              Qt::ControlModifier);
    EXPECT_EQ(popups.count(), 0);
    EXPECT_EQ(Space().NewItemPos, (TPoint{0, 0}));
    SendMouse(canvas, QEvent::MouseButtonPress, QPoint(120, 80), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(popups.count(), 1);
    EXPECT_TRUE(Win->Menu("PopupMenu1")->isVisible());
    // An open popup takes the mouse and keyboard for itself, so it is closed before the test goes
    // on.
    Win->Menu("PopupMenu1")->close();
    EXPECT_EQ(Space().NewItemPos, (TPoint{120, 80}));
}

TEST_F(WindowTest, TheWorkspaceGrowsToHoldItsItems) {
    Add("probe", 1500, 1200);
    // The item's corner is at (1500, 1200), so the canvas has to reach at least 136 further right
    // and 91 further down.
    EXPECT_GE(Space().Canvas()->width(), 1636);
    EXPECT_GE(Space().Canvas()->height(), 1291);
}

TEST_F(WindowTest, KindsWithoutAPanelGetThePlainFrame) {
    TBaseItem* probe = Add("probe", 0, 0);
    EXPECT_NE(qobject_cast<TPlainFrame*>(FrameOf(probe)), nullptr);
    EXPECT_EQ(FrameOf(probe)->TitleText().toStdString(), " Probe");
    int ports = 0;
    // The cast gives null for children that are not ports, so each port adds one to the sum.
    for (QWidget* child : FrameOf(probe)->findChildren<QWidget*>())
        ports += qobject_cast<TLinkPointWidget*>(child) != nullptr;
    EXPECT_EQ(ports, 2);
    EXPECT_EQ(qobject_cast<TPlainFrame*>(FrameOf(Add("viewer", 0, 0))), nullptr);
}

// Inputs added after the frame exists get port widgets at once, 20 pixels apart: tops at 86 and
// 106. Removing a linked input has to unlink the constant at the other end and take the cord away.
TEST_F(WindowTest, PortsAddedLaterStayWhereTheKindPutsThemAndLinkAndGo) {
    auto* growing = static_cast<TGrowingItem*>(Add("growing", 0, 0));
    TBaseItem* constant = Add("const", 300, 0);
    growing->AddInput();
    TLinkPoint* second = growing->AddInput();
    EXPECT_EQ(FrameOf(growing)->PortWidget(*second)->geometry(), QRect(8, 106, 49, 17));
    EXPECT_EQ(FrameOf(growing)->PortWidget(*growing->Ports()[0])->geometry(), QRect(8, 86, 49, 17));
    EXPECT_TRUE(DragPort(PortOf(constant), FrameOf(growing)->PortWidget(*second)));
    EXPECT_EQ(Space().Cords().size(), 1u);
    // Destroys the input that second points to, so that pointer must not be used from here on.
    growing->RemoveLastInput();
    EXPECT_TRUE(Space().Cords().empty());
    EXPECT_FALSE(constant->Ports()[0]->IsLinked());
}

// Mouse events on the canvas at client positions, as the canvas moves when the workspace scrolls.
void CanvasMouse(TWorkspace& space, QEvent::Type type, QPoint client, Qt::MouseButton button,
                 Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Going through global coordinates gives the canvas its own position at the present scroll:
    // client (60, 90) with the workspace scrolled by (50, 30) is workspace (110, 120).
    SendMouseAt(space.Canvas(), type, space.viewport()->mapToGlobal(client), button, buttons, modifiers);
}

// One press does two things in turn: with Ctrl held the moves drag the workspace, without it they
// draw the rectangle from the workspace point first pressed. The item at (2000, 2000) is there to
// give room for scrolling.
TEST_F(WindowTest, CtrlDragsTheWorkspaceAndTheRectangleKeepsItsSpot) {
    TBaseItem* near = Add("probe", 100, 100);
    Add("probe", 2000, 2000);
    TBaseItem* far = Add("probe", 400, 100);
    CanvasMouse(Space(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
    CanvasMouse(Space(), QEvent::MouseMove, QPoint(290, 290), Qt::NoButton, Qt::LeftButton,
                Qt::ControlModifier);
    CanvasMouse(Space(), QEvent::MouseMove, QPoint(240, 260), Qt::NoButton, Qt::LeftButton,
                Qt::ControlModifier);
    // Counted from the first move with Ctrl, (290, 290) to (240, 260), and not from the press,
    // which would give (60, 40).
    EXPECT_EQ(Space().ScrollPos(), QPoint(50, 30));
    // Drawn to the left from workspace (300, 300) to (110, 120): it touches only the near item.
    CanvasMouse(Space(), QEvent::MouseMove, QPoint(60, 90), Qt::NoButton, Qt::LeftButton);
    CanvasMouse(Space(), QEvent::MouseButtonRelease, QPoint(60, 90), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Structure().Selection(), Items{near});
    (void)far;
}

TEST_F(WindowTest, AutoScrollStepsBeyondTheEdgeWhileARectangleIsDrawn) {
    Add("probe", 2000, 2000);
    QApplication::processEvents();
    CanvasMouse(Space(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    const int width = Space().viewport()->width();
    CanvasMouse(Space(), QEvent::MouseMove, QPoint(width + 60, 100), Qt::NoButton, Qt::LeftButton);
    // Called directly instead of waiting for a timer. With the pointer held 60 beyond the right
    // edge, each of these ticks scrolls 30 to the right without another mouse event.
    Space().AutoScrollTick();
    EXPECT_EQ(Space().ScrollPos(), QPoint(30, 0));
    Space().AutoScrollTick();
    EXPECT_EQ(Space().ScrollPos(), QPoint(60, 0));
    CanvasMouse(Space(), QEvent::MouseButtonRelease, QPoint(width + 60, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Space().BandVisible());
}

TEST_F(WindowTest, ATitleHeldBeyondTheEdgeCarriesTheItemIntoTheScrolledWorkspace) {
    TBaseItem* item = Add("probe", 100, 100);
    QApplication::processEvents();
    QWidget* title = Title(item);
    const QPoint start = title->mapToGlobal(QPoint(20, 5));
    // The distance that brings the pointer from its start on the title to 60 pixels beyond the
    // viewport's right edge, whatever the window's width.
    const int beyond = Space().viewport()->width() + 60 - Space().viewport()->mapFromGlobal(start).x();
    SendMouseAt(title, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouseAt(title, QEvent::MouseMove, start + QPoint(beyond, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(item->Left(), 100 + beyond);
    Space().AutoScrollTick();
    EXPECT_EQ(Space().ScrollPos(), QPoint(30, 0));
    // The same global point as before, but the workspace has moved 30 beneath it, so the item's
    // place in the workspace grows from 100 + beyond to 130 + beyond.
    SendMouseAt(title, QEvent::MouseMove, start + QPoint(beyond, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(item->Left(), 130 + beyond);
    SendMouseAt(title, QEvent::MouseButtonRelease, start + QPoint(beyond, 0), Qt::LeftButton, Qt::NoButton);
}

TEST_F(WindowTest, TitleColoursShowTheSelection) {
    TBaseItem* a = Add("probe", 0, 0);
    TBaseItem* b = Add("probe", 200, 0);
    // The newest item has the focus; without it, only the selection counts.
    if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
    Space().SelectItem(a, false);
    const QColor selected = FrameOf(a)->TitleBackground();
    const QColor unselected = FrameOf(b)->TitleBackground();
    EXPECT_NE(selected, unselected);
    // An unselected title has the palette's Mid colour; the selected one is only required to
    // differ, as its colour depends on the desktop.
    EXPECT_EQ(unselected, FrameOf(b)->palette().color(QPalette::Mid));
    Space().SelectItem(b, true);
    EXPECT_NE(FrameOf(b)->TitleBackground(), unselected);
    Space().ClearSelection();
    EXPECT_EQ(FrameOf(a)->TitleBackground(), FrameOf(a)->palette().color(QPalette::Mid));
}

TEST_F(WindowTest, ZOrderButtons) {
    TBaseItem* a = Add("probe", 0, 0);
    TBaseItem* b = Add("probe", 50, 50);
    QWidget* canvas = Space().Canvas();
    // childAt gives the innermost widget, so the search climbs to the direct child of the canvas,
    // which is the frame. The point (60, 60) lies in both items.
    auto frontAt = [canvas](QPoint p) {
        QWidget* w = canvas->childAt(p);
        while (w && w->parentWidget() != canvas)
            w = w->parentWidget();
        return w;
    };
    EXPECT_EQ(frontAt(QPoint(60, 60)), FrameOf(b));
    ToolButton(a, "Bring item in front of other items")->click();
    EXPECT_EQ(frontAt(QPoint(60, 60)), FrameOf(a));
    ToolButton(a, "Bring other items in front of this item")->click();
    EXPECT_EQ(frontAt(QPoint(60, 60)), FrameOf(b));
}

} // namespace

namespace {

// Takes a point in canvas coordinates and returns the topmost frame there, or null over bare
// canvas.
QWidget* FrontFrameAt(QWidget* canvas, QPoint p) {
    QWidget* w = canvas->childAt(p);
    while (w && w->parentWidget() != canvas)
        w = w->parentWidget();
    return w;
}

// Frames are made as their items come into view; until then the cords end where the frames will
// place the ports, and a frame made late stacks as if it had been made in the items' order.
TEST_F(WindowTest, FramesComeWithTheirItemsIntoViewInTheItemsOrder) {
    // MadeFrameOf only reports a frame that exists and gives null otherwise. FrameOf would make
    // the frame and so spoil the checks on the items out of view.
    TBaseItem* near = Add("strrev", 20, 20);
    TBaseItem* under = Add("probe", 6000, 4000);
    TBaseItem* over = Add("probe", 6050, 4050);
    TBaseItem* passedOver = Add("probe", 6000, 20);
    EXPECT_NE(Space().MadeFrameOf(near), nullptr);
    EXPECT_EQ(Space().MadeFrameOf(under), nullptr);
    near->Ports()[1]->LinkTo(under->Ports()[0].get());
    // A copy of the cord's points from before the far frame exists, compared once it has been
    // made: the estimated port position must equal the real one.
    const std::array<TPoint, 4> before = Space().CordOf(*near->Ports()[1])->Points();

    Space().SetScrollPos(QPoint(5900, 3900));
    TItemFrame* underFrame = Space().MadeFrameOf(under);
    ASSERT_NE(underFrame, nullptr);
    ASSERT_NE(Space().MadeFrameOf(over), nullptr);
    EXPECT_EQ(Space().MadeFrameOf(passedOver), nullptr) << "where one bar had moved and not yet the other";
    EXPECT_EQ(Space().CordOf(*near->Ports()[1])->Points(), before);
    EXPECT_EQ(Space().PortCentre(*under->Ports()[0]), underFrame->PortCentre(*under->Ports()[0]));
    // The point (6060, 4060) lies in both far items; the one added later has to be in front.
    EXPECT_EQ(FrontFrameAt(Space().Canvas(), QPoint(6060, 4060)), Space().MadeFrameOf(over));
}

// Asks for the frames in the reverse of the items' order. Stacking must follow the items, so the
// second stays in front although its frame was made first.
TEST_F(WindowTest, AFrameAskedForBeforeItsItemIsInViewStacksUnderLaterOnes) {
    TBaseItem* first = Add("probe", 6000, 4000);
    TBaseItem* second = Add("probe", 6050, 4050);
    FrameOf(second);
    FrameOf(first);
    EXPECT_EQ(FrontFrameAt(Space().Canvas(), QPoint(6060, 4060)), Space().MadeFrameOf(second));
}

} // namespace
