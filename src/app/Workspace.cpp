#include "Workspace.h"

#include "FrameRegistry.h"
#include "ItemFrame.h"
#include "LinkPointWidget.h"
#include "QtText.h"
#include "WindowTexts.h"
#include "WorkspaceCanvas.h"
#include "WorkspaceRules.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <exception>

namespace {

const char DeleteRefusal[] = "Can't delete items while expression is running, please stop first.";

// The desktop background colour the workspace shows.
const QColor WorkspaceColour(58, 110, 165);

bool IsCtrlDown() {
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

TPoint ToTPoint(QPoint p) {
    return TPoint{p.x(), p.y()};
}

TBounds BoundsOf(const TBaseItem& item) {
    return TBounds{item.Left(), item.Top(), item.Left() + item.Width(), item.Top() + item.Height()};
}

} // namespace

TWorkspace::TWorkspace(TStructure& structure, TAsker& asker, QWidget* parent)
    : QScrollArea(parent), FStructure(structure), FAsker(asker), FCanvas(new TWorkspaceCanvas(*this)) {
    setWidget(FCanvas);
    setWidgetResizable(false);
    FScrollTimer.setInterval(100);
    connect(&FScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    FRefreshTimer.setSingleShot(true);
    FRefreshTimer.setInterval(50);
    connect(&FRefreshTimer, &QTimer::timeout, this, [this] { RefreshFrames(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* o, QWidget* n) { FocusChanged(o, n); });
    FStructure.AddObserver(this);
}

TWorkspace::~TWorkspace() {
    // Deleting a frame can move the focus; no handler of this half-destroyed workspace may hear it.
    disconnect(qApp, nullptr, this, nullptr);
    FStructure.RemoveObserver(this);
    for (auto& entry : FFrames)
        delete entry.second;
}

QWidget* TWorkspace::Canvas() const {
    return FCanvas;
}

TItemFrame* TWorkspace::FrameOf(const TBaseItem* item) const {
    auto found = FFrames.find(item);
    return found == FFrames.end() ? nullptr : found->second;
}

QPoint TWorkspace::ScrollPos() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TWorkspace::SetScrollPos(QPoint pos) {
    horizontalScrollBar()->setValue(pos.x());
    verticalScrollBar()->setValue(pos.y());
}

QPoint TWorkspace::ClientPos(QPoint globalPos) const {
    return viewport()->mapFromGlobal(globalPos);
}

// --- selection -------------------------------------------------------------------------------

void TWorkspace::SelectItem(TBaseItem* item, bool add) {
    if (!add) ClearSelection();
    auto& selection = FStructure.Selection;
    if (std::find(selection.begin(), selection.end(), item) == selection.end()) selection.push_back(item);
    item->AnchorLeft = item->Left();
    item->AnchorTop = item->Top();
    UpdateTitleColours();
}

void TWorkspace::ClearSelection() {
    FStructure.Selection.clear();
    UpdateTitleColours();
}

bool TWorkspace::IsSelected(const TBaseItem* item) const {
    const auto& selection = FStructure.Selection;
    return std::find(selection.begin(), selection.end(), item) != selection.end();
}

void TWorkspace::SelectAllItems() {
    ClearSelection();
    for (TBaseItem* item : FStructure.Items)
        SelectItem(item, true);
}

void TWorkspace::UpdateTitleColours() {
    for (auto& entry : FFrames)
        entry.second->UpdateTitleColours();
}

TItemFrame* TWorkspace::FrameContaining(QWidget* widget) const {
    for (; widget; widget = widget->parentWidget())
        for (const auto& entry : FFrames)
            if (entry.second == widget) return entry.second;
    return nullptr;
}

void TWorkspace::FocusChanged(QWidget* old, QWidget* now) {
    TItemFrame* entered = FrameContaining(now);
    if (entered && entered != FrameContaining(old)) SelectItem(&entered->Item(), IsCtrlDown());
    UpdateTitleColours();
}

// --- moving and resizing ---------------------------------------------------------------------

void TWorkspace::BeginItemMove(TItemFrame& frame, QPoint globalPos) {
    FDragItem = &frame;
    FDragStartCursor = globalPos;
    FDragStartScroll = ScrollPos();
    for (TBaseItem* item : FStructure.Selection) {
        item->AnchorLeft = item->Left();
        item->AnchorTop = item->Top();
    }
    FLastMousePos = ClientPos(globalPos);
    FScrollTimer.start();
}

void TWorkspace::MoveSelectedItems(TItemFrame& frame, QPoint globalPos, Qt::MouseButtons buttons) {
    if (FDragItem != &frame || !(buttons & Qt::LeftButton)) return;
    FLastMousePos = ClientPos(globalPos);
    // The items keep to the mouse also when the workspace scrolled under them since the press.
    const QPoint delta = globalPos - FDragStartCursor + ScrollPos() - FDragStartScroll;
    const std::vector<TBaseItem*> selection = FStructure.Selection;
    for (TBaseItem* item : selection) {
        const TPoint to = MovedPosition(TPoint{item->AnchorLeft, item->AnchorTop}, ToTPoint(delta));
        item->SetPosition(to.X, to.Y);
    }
    FStructure.Modified = true;
}

void TWorkspace::EndItemMove() {
    FDragItem = nullptr;
    FScrollTimer.stop();
}

void TWorkspace::BeginItemResize(TItemFrame& frame, QPoint globalPos) {
    FDragItem = &frame;
    FDragStartCursor = globalPos;
    TBaseItem& item = frame.Item();
    item.AnchorLeft = item.Left() + item.Width();
    item.AnchorTop = item.Top() + item.Height();
}

void TWorkspace::ResizeItem(TItemFrame& frame, QPoint globalPos, Qt::MouseButtons buttons) {
    if (FDragItem != &frame || !(buttons & Qt::LeftButton)) return;
    const QPoint delta = globalPos - FDragStartCursor;
    TBaseItem& item = frame.Item();
    item.SetSize(item.AnchorLeft + delta.x() - item.Left(), item.AnchorTop + delta.y() - item.Top());
}

void TWorkspace::EndItemResize() {
    FDragItem = nullptr;
}

void TWorkspace::BringToFront(TItemFrame& frame) {
    frame.raise();
}

void TWorkspace::SendToBack(TItemFrame& frame) {
    frame.lower();
}

void TWorkspace::ItemBoundsChanged(TItemFrame& frame) {
    UpdateCords(frame.Item());
    UpdateCanvasSize();
    FCanvas->update();
}

// The canvas holds every item and never less than the part in view, so a scroll position stays
// valid until the user scrolls back.
void TWorkspace::UpdateCanvasSize() {
    const QPoint scroll = ScrollPos();
    int width = viewport()->width() + scroll.x();
    int height = viewport()->height() + scroll.y();
    for (const TBaseItem* item : FStructure.Items) {
        width = std::max(width, item->Left() + item->Width());
        height = std::max(height, item->Top() + item->Height());
    }
    if (FCanvas->size() != QSize(width, height)) FCanvas->resize(width, height);
}

void TWorkspace::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    UpdateCanvasSize();
}

// --- the empty workspace ---------------------------------------------------------------------

void TWorkspace::CanvasPressed(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        FBandAnchor = pos;
        FBandEnd = pos + QPoint(2, 2);
        FBandVisible = true;
        FPanning = false;
        FScrollTimer.start();
        FLastMousePos = ToClient(pos);
        FCanvas->update();
    } else if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
               event->modifiers() == Qt::NoModifier) {
        FStructure.NewItemPos = ToTPoint(pos);
        Q_EMIT PopupRequested(event->globalPosition().toPoint());
    }
}

void TWorkspace::CanvasMoved(QMouseEvent* event) {
    if (!FBandVisible) return;
    const QPoint client = ClientPos(event->globalPosition().toPoint());
    if (event->modifiers() & Qt::ControlModifier) {
        if (!FPanning) {
            FPanStartMouse = client;
            FPanStartScroll = ScrollPos();
            FPanning = true;
        }
        SetScrollPos(FPanStartScroll + FPanStartMouse - client);
        return;
    }
    // The anchor is kept in workspace coordinates, so it stays on its spot however the workspace
    // was dragged meanwhile.
    FPanning = false;
    FBandEnd = client + ScrollPos();
    FLastMousePos = client;
    FCanvas->update();
}

void TWorkspace::CanvasReleased(QMouseEvent* event) {
    FScrollTimer.stop();
    if (!FBandVisible) return;
    SelectBand(ClientPos(event->globalPosition().toPoint()) + ScrollPos());
    FBandVisible = false;
    FPanning = false;
    FCanvas->update();
}

void TWorkspace::SelectBand(QPoint end) {
    ClearSelection();
    for (TBaseItem* item : FStructure.Items)
        if (BandSelects(BoundsOf(*item), ToTPoint(FBandAnchor), ToTPoint(end))) SelectItem(item, true);
}

void TWorkspace::AutoScrollTick() {
    if (FPanning) return;
    const TPoint step = AutoScrollStep(ToTPoint(FLastMousePos), viewport()->width(), viewport()->height());
    if (step.X == 0 && step.Y == 0) return;
    // Beyond the items' extent is where a rectangle or a moved item held past the edge is going.
    const QPoint to = ScrollPos() + QPoint(step.X, step.Y);
    const QSize needed(to.x() + viewport()->width(), to.y() + viewport()->height());
    FCanvas->resize(FCanvas->size().expandedTo(needed));
    SetScrollPos(to);
    if (FBandVisible) FBandEnd = FLastMousePos + ScrollPos();
    FCanvas->update();
}

// --- painting --------------------------------------------------------------------------------

void TWorkspace::PaintCanvas(QPainter& p, const QRect& area) {
    // Painted rather than set in the palette, which the item frames would inherit.
    p.fillRect(area, WorkspaceColour);
    p.setPen(QColor(30, 30, 30));
    for (const auto& entry : FFrames)
        if (entry.second->isVisible()) p.drawRect(entry.second->geometry().adjusted(-1, -1, 0, 0));
    for (const auto& cord : FCords) {
        const QRect box(cord->BoxLeft, cord->BoxTop, cord->BoxWidth, cord->BoxHeight);
        if (!box.intersects(area)) continue;
        p.save();
        p.setClipRect(box);
        p.setPen(QPen(ToQColor(cord->Color), TLinkCord::PenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        QPolygon line;
        for (const TPoint& point : cord->Points())
            line << QPoint(cord->BoxLeft + point.X, cord->BoxTop + point.Y);
        p.drawPolyline(line);
        p.restore();
    }
    if (FBandVisible) {
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(FBandAnchor, FBandEnd).normalized());
    }
    if (FRubberVisible) {
        p.setPen(QPen(Qt::black, 2, Qt::DashLine));
        p.drawLine(FRubberFrom, FRubberTo);
    }
}

// --- ports and cords -------------------------------------------------------------------------

TLinkPointWidget* TWorkspace::PortAt(QPoint globalPos) const {
    for (QWidget* w = FCanvas->childAt(FCanvas->mapFromGlobal(globalPos)); w; w = w->parentWidget())
        if (auto* port = dynamic_cast<TLinkPointWidget*>(w)) return port;
    return nullptr;
}

bool TWorkspace::PortDragMove(TLinkPointWidget& source, QPoint globalPos) {
    FRubberVisible = true;
    FRubberFrom = PortCentre(source.Port());
    FRubberTo = FCanvas->mapFromGlobal(globalPos);
    FCanvas->update();
    TLinkPointWidget* target = PortAt(globalPos);
    return target && target->Port().AcceptsDrop(&source.Port());
}

void TWorkspace::PortDrop(TLinkPointWidget& source, QPoint globalPos) {
    FRubberVisible = false;
    FCanvas->update();
    TLinkPointWidget* target = PortAt(globalPos);
    if (!target || !target->Port().AcceptsDrop(&source.Port())) return;
    Guarded([&] { target->Port().Drop(&source.Port()); });
}

QPoint TWorkspace::PortCentre(const TLinkPoint& port) const {
    TItemFrame* frame = FrameOf(port.Owner());
    return frame ? frame->PortCentre(port) : QPoint();
}

void TWorkspace::LinkMade(TLinkPoint& from, TLinkPoint& to) {
    auto cord = std::make_unique<TLinkCord>();
    cord->Color = from.Color();
    const QPoint a = PortCentre(from), b = PortCentre(to);
    cord->SetEnds(ToTPoint(a), ToTPoint(b));
    from.Cord = to.Cord = cord.get();
    FCords.push_back(std::move(cord));
    for (TLinkPoint* port : {&from, &to})
        if (TItemFrame* frame = FrameOf(port->Owner())) frame->Refresh();
    FCanvas->update();
}

void TWorkspace::LinkDropped(TLinkPoint& port, TLinkPoint* formerPeer) {
    TLinkCord* cord = port.Cord;
    port.Cord = nullptr;
    if (formerPeer) formerPeer->Cord = nullptr;
    FCords.erase(std::remove_if(FCords.begin(), FCords.end(), [cord](auto& c) { return c.get() == cord; }),
                 FCords.end());
    for (TLinkPoint* end : {&port, formerPeer})
        if (end)
            if (TItemFrame* frame = FrameOf(end->Owner())) frame->Refresh();
    FCanvas->update();
}

void TWorkspace::UpdateCords(TBaseItem& item) {
    for (const auto& port : item.Ports())
        if (port->Cord && port->Peer())
            port->Cord->SetEnds(ToTPoint(PortCentre(*port)), ToTPoint(PortCentre(*port->Peer())));
}

// --- items come and go -----------------------------------------------------------------------

void TWorkspace::ItemAdded(TBaseItem& item) {
    TItemFrame* frame = CreateFrame(item, *this);
    FFrames[&item] = frame;
    frame->Refresh();
    frame->show();
    UpdateCanvasSize();
    SelectItem(&item, IsCtrlDown());
    frame->setFocus(Qt::OtherFocusReason);
    Q_EMIT ItemsChanged();
}

void TWorkspace::ItemRemoving(TBaseItem& item) {
    // An item whose creation failed part-way never got a frame.
    if (TItemFrame* frame = FrameOf(&item)) {
        if (FDragItem == frame) FDragItem = nullptr;
        FFrames.erase(&item);
        // Hidden first, so the focus leaves it while it is still whole.
        frame->hide();
        delete frame;
    }
    UpdateCanvasSize();
    FCanvas->update();
    Q_EMIT ItemsChanged();
}

void TWorkspace::CloseItem(TBaseItem& item) {
    if (!FStructure.CheckNotRunning(DeleteRefusal)) return;
    if (VerifyDelete && !FAsker.Confirm(ToQ(DeleteItemQuestion(item.ClassName())))) return;
    FStructure.QueueDelete(&item);
    Q_EMIT DeleteQueued();
}

void TWorkspace::DeleteSelected() {
    if (!FStructure.CheckNotRunning(DeleteRefusal)) return;
    if (VerifyDelete && !FAsker.Confirm(ToQ(DeleteSelectedQuestion(FStructure.Selection.size())))) return;
    for (TBaseItem* item : FStructure.Selection)
        FStructure.QueueDelete(item);
    Q_EMIT DeleteQueued();
}

// --- refreshing ------------------------------------------------------------------------------

void TWorkspace::ScheduleRefresh() {
    if (!FRefreshTimer.isActive()) FRefreshTimer.start();
}

void TWorkspace::RefreshFrames() {
    FRefreshTimer.stop();
    for (auto& entry : FFrames)
        if (entry.second->IsDirty()) entry.second->Refresh();
}

void TWorkspace::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        FAsker.Error(ToQ(e.what()));
    }
}
