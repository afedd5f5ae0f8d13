/*
 * Turns mouse moves into work on the workspace: moving the selection, resizing an item, drawing a
 * selection rectangle and linking ports. Moving and resizing reckon from the state at the press,
 * not from the last event, so an item held back by a limit meets the pointer again when it
 * returns. Global positions become client ones through ClientPos, and adding ScrollPos gives
 * workspace ones. Changes go through the workspace's editor, and moving and resizing call its
 * EndStep at the release.
 */
#include "Gestures.h"

#include "ItemEditor.h"
#include "ItemFrame.h"
#include "LinkPointWidget.h"
#include "QtGeometry.h"
#include "Workspace.h"
#include "WorkspaceRules.h"
#include "framework/Structure.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

QPoint GlobalPos(const QMouseEvent& event) {
    return event.globalPosition().toPoint();
}

bool WithCtrl(const QMouseEvent& event) {
    return event.modifiers() & Qt::ControlModifier;
}

} // namespace

// --- moving by the title bar ---------------------------------------------------------------

TMoveGesture::TMoveGesture(TWorkspace& workspace, TItemFrame& frame, const QMouseEvent& press)
    : FWorkspace(workspace), FFrame(frame), FStartCursor(GlobalPos(press)),
      FStartScroll(workspace.ScrollPos()), FLastMousePos(workspace.ClientPos(GlobalPos(press))) {
    for (const TBaseItem* item : workspace.Structure().Selection())
        AnchorOf(item);
}

// The place is stored at the first call for an item and returned unchanged afterwards, although
// the item has moved since.
QPoint TMoveGesture::AnchorOf(const TBaseItem* item) {
    auto found = FAnchors.find(item);
    if (found == FAnchors.end()) found = FAnchors.emplace(item, QPoint(item->Left(), item->Top())).first;
    return found->second;
}

void TMoveGesture::Moved(const QMouseEvent& event) {
    if (!(event.buttons() & Qt::LeftButton)) return;
    TBaseItem& item = FFrame.Item();
    // An unselected item is selected by the first move, and later moves count as a drag. A press
    // with that single move therefore still ends as a click in Released.
    if (FWorkspace.IsSelected(&item))
        FDragged = true;
    else
        FWorkspace.SelectItem(&item, WithCtrl(event));
    FLastMousePos = FWorkspace.ClientPos(GlobalPos(event));
    // The items keep to the mouse also when the workspace scrolled under them since the press.
    const QPoint delta = GlobalPos(event) - FStartCursor + FWorkspace.ScrollPos() - FStartScroll;
    // The whole delta is applied to each anchor: with the pointer 10 to the right and the
    // workspace scrolled by 30 since the press, the delta is 40 from where the item stood then.
    std::vector<std::pair<TBaseItem*, TPoint>> moves;
    for (TBaseItem* selected : FWorkspace.Structure().Selection())
        moves.emplace_back(selected, MovedPosition(ToTPoint(AnchorOf(selected)), ToTPoint(delta)));
    FWorkspace.Editor().MoveItems(moves, this);
}

void TMoveGesture::Released(const QMouseEvent& event) {
    FWorkspace.Editor().EndStep();
    // After a drag the selection stays as it is; only a click changes it here.
    if (FDragged) return;
    const bool add = WithCtrl(event);
    FWorkspace.SelectItem(&FFrame.Item(), add);
    // A plain click also moves the keyboard focus here, so the focused title is the clicked one.
    if (!add) FFrame.setFocus(Qt::MouseFocusReason);
}

void TMoveGesture::Tick() {
    // The pointer may rest near the edge and send no moves, so its last position is used. The next
    // move takes in what was scrolled through FStartScroll.
    FWorkspace.AutoScroll(FLastMousePos);
}

// --- resizing by the grip ------------------------------------------------------------------

TResizeGesture::TResizeGesture(TWorkspace& workspace, TItemFrame& frame, const QMouseEvent& press)
    : FWorkspace(workspace), FFrame(frame), FStartCursor(GlobalPos(press)),
      FAnchor(frame.Item().Left() + frame.Item().Width(), frame.Item().Top() + frame.Item().Height()) {}

void TResizeGesture::Moved(const QMouseEvent& event) {
    if (!(event.buttons() & Qt::LeftButton)) return;
    const QPoint delta = GlobalPos(event) - FStartCursor;
    TBaseItem& item = FFrame.Item();
    // The edge wanted, less the item's place, gives the size: an item at left 100 and 50 wide has
    // its anchor at 150, so 20 to the right asks for 170 - 100 = 70.
    FWorkspace.Editor().ResizeItem(item, FAnchor.x() + delta.x() - item.Left(),
                                   FAnchor.y() + delta.y() - item.Top(), this);
}

void TResizeGesture::Released(const QMouseEvent&) {
    FWorkspace.Editor().EndStep();
}

// --- the selection rectangle ---------------------------------------------------------------

TBandGesture::TBandGesture(TWorkspace& workspace, QPoint at)
    : FWorkspace(workspace), FAnchor(at), FEnd(at + QPoint(2, 2)), FLastMousePos(workspace.ToClient(at)) {}

void TBandGesture::Moved(const QMouseEvent& event) {
    const QPoint client = FWorkspace.ClientPos(GlobalPos(event));
    if (WithCtrl(event)) {
        // The pan starts where the pointer is at the first move with Ctrl, not at the press;
        // otherwise the workspace would jump.
        if (!FPanning) {
            FPanStartMouse = client;
            FPanStartScroll = FWorkspace.ScrollPos();
            FPanning = true;
        }
        // The difference is start minus now, so the contents follow the pointer: 10 to the left
        // raises the scroll position by 10.
        FWorkspace.SetScrollPos(FPanStartScroll + FPanStartMouse - client);
        return;
    }
    FPanning = false;
    FEnd = client + FWorkspace.ScrollPos();
    FLastMousePos = client;
    FWorkspace.Canvas()->update();
}

void TBandGesture::Released(const QMouseEvent& event) {
    // The end is worked out from the release itself, as FEnd is not kept up to date while panning.
    FWorkspace.SelectBand(FAnchor, FWorkspace.ClientPos(GlobalPos(event)) + FWorkspace.ScrollPos());
}

void TBandGesture::Tick() {
    // The pan sets the scroll position itself, and auto-scrolling would pull against it.
    if (FPanning) return;
    // After a scroll the resting pointer lies over another spot of the workspace, so the
    // rectangle's end must move with it.
    if (FWorkspace.AutoScroll(FLastMousePos)) FEnd = FLastMousePos + FWorkspace.ScrollPos();
}

void TBandGesture::Paint(QPainter& painter) const {
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Dragging up or left puts the end before the anchor; normalized swaps the corners.
    painter.drawRect(QRect(FAnchor, FEnd).normalized());
}

// --- linking by dragging a port ------------------------------------------------------------

TPortDragGesture::TPortDragGesture(TWorkspace& workspace, TLinkPointWidget& source, const QMouseEvent& press)
    : FWorkspace(workspace), FSource(source), FPressPos(GlobalPos(press)) {}

// Done here rather than in Released, so the cursor is restored however the gesture ends. The
// source widget must outlive the gesture.
TPortDragGesture::~TPortDragGesture() {
    FSource.setCursor(Qt::PointingHandCursor);
    if (FDragging) FWorkspace.Canvas()->update();
}

void TPortDragGesture::Moved(const QMouseEvent& event) {
    // The threshold counts until the drag begins; coming back near the press does not end it. With
    // a distance of 10, a move of 6 across and 4 down is enough.
    if (!FDragging && (GlobalPos(event) - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    FDragging = true;
    FRubberTo = FWorkspace.Canvas()->mapFromGlobal(GlobalPos(event));
    FWorkspace.Canvas()->update();
    TLinkPointWidget* target = FWorkspace.PortAt(GlobalPos(event));
    const bool accepted = target && target->Port().AcceptsDrop(&FSource.Port());
    FSource.setCursor(accepted ? Qt::DragLinkCursor : Qt::ForbiddenCursor);
}

void TPortDragGesture::Released(const QMouseEvent& event) {
    if (!FDragging) return;
    // The port is looked up anew and given to Link whatever the cursor showed, the source itself
    // included.
    if (TLinkPointWidget* target = FWorkspace.PortAt(GlobalPos(event)))
        FWorkspace.Editor().Link(target->Port(), FSource.Port());
}

void TPortDragGesture::Paint(QPainter& painter) const {
    if (!FDragging) return;
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.drawLine(FWorkspace.PortCentre(FSource.Port()), FRubberTo);
}
