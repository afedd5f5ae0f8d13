#include "Workspace.h"

#include "FrameRegistry.h"
#include "Guarded.h"
#include "ItemEditor.h"
#include "ItemFrame.h"
#include "ItemTitle.h"
#include "LinkPointWidget.h"
#include "QtGeometry.h"
#include "QtText.h"
#include "QuickAdd.h"
#include "WindowTexts.h"
#include "WorkspaceCanvas.h"
#include "WorkspaceRules.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

bool IsCtrlDown() {
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

TBounds BoundsOf(const TBaseItem& item) {
    return TBounds{item.Left(), item.Top(), item.Left() + item.Width(), item.Top() + item.Height()};
}

// How far beyond the visible part frames are made ahead of a scroll.
constexpr int ViewMargin = 100;

} // namespace

TWorkspace::TWorkspace(TStructure& structure, TItemEditor& editor, TAsker& asker, QWidget* parent)
    : QScrollArea(parent), FStructure(structure), FEditor(editor), FAsker(asker),
      FCanvas(new TWorkspaceCanvas(*this)) {
    setWidget(FCanvas);
    setWidgetResizable(false);
    FScrollTimer.setInterval(100);
    connect(&FScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    FRefreshTimer.setSingleShot(true);
    FRefreshTimer.setInterval(50);
    connect(&FRefreshTimer, &QTimer::timeout, this, [this] { RefreshFrames(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* o, QWidget* n) { FocusChanged(o, n); });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!FMovingBothBars) MakeFramesInView();
        });
    FStructure.AddObserver(this);
}

TWorkspace::~TWorkspace() {
    // The frames are the canvas's children and go with it; no handler of this half-destroyed
    // workspace may hear the focus move meanwhile.
    disconnect(qApp, nullptr, this, nullptr);
    FStructure.RemoveObserver(this);
    FGesture.reset();
}

QWidget* TWorkspace::Canvas() const {
    return FCanvas;
}

TItemFrame* TWorkspace::MadeFrameOf(const TBaseItem* item) const {
    auto found = FFrames.find(item);
    return found == FFrames.end() ? nullptr : found->second;
}

TItemFrame* TWorkspace::FrameOf(const TBaseItem* item) {
    if (TItemFrame* made = MadeFrameOf(item)) return made;
    if (!item || std::find(FStructure.Items.begin(), FStructure.Items.end(), item) == FStructure.Items.end())
        return nullptr;
    // The structure's own item, which the workspace's frames show and edit through the editor.
    TItemFrame* frame = MakeFrame(const_cast<TBaseItem&>(*item));
    StackInItemOrder(*frame);
    ScheduleTabOrder();
    return frame;
}

QRect TWorkspace::ViewArea() const {
    return QRect(ScrollPos(), viewport()->size()).adjusted(-ViewMargin, -ViewMargin, ViewMargin, ViewMargin);
}

bool TWorkspace::InView(const TBaseItem& item) const {
    return ViewArea().intersects(QRect(item.Left(), item.Top(), item.Width(), item.Height()));
}

TItemFrame* TWorkspace::MakeFrame(TBaseItem& item) {
    TItemFrame* frame = CreateFrame(item, *this);
    FFrames[&item] = frame;
    frame->Refresh();
    frame->UpdateTitleColours();
    frame->show();
    return frame;
}

void TWorkspace::MakeFramesInView() {
    const QRect area = ViewArea();
    bool made = false;
    // From the last item to the first, so that each new frame can go under the one above it.
    TItemFrame* above = nullptr;
    for (auto item = FStructure.Items.rbegin(); item != FStructure.Items.rend(); ++item) {
        TItemFrame* frame = MadeFrameOf(*item);
        if (!frame &&
            area.intersects(QRect((*item)->Left(), (*item)->Top(), (*item)->Width(), (*item)->Height()))) {
            frame = MakeFrame(**item);
            if (above) frame->stackUnder(above);
            made = true;
        }
        if (frame) above = frame;
    }
    if (made) ScheduleTabOrder();
}

void TWorkspace::StackInItemOrder(TItemFrame& frame) {
    const auto& items = FStructure.Items;
    auto at = std::find(items.rbegin(), items.rend(), &frame.Item());
    for (auto later = at.base(); later != items.end(); ++later)
        if (TItemFrame* above = MadeFrameOf(*later)) {
            frame.stackUnder(above);
            return;
        }
}

const TLinkCord* TWorkspace::CordOf(const TLinkPoint& port) const {
    auto found = FCordOfPort.find(&port);
    return found == FCordOfPort.end() ? nullptr : found->second;
}

QPoint TWorkspace::ScrollPos() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TWorkspace::SetBackground(const QColor& color) {
    FPainter.Background = color;
    FCanvas->update();
}

void TWorkspace::SetScrollPos(QPoint pos) {
    MoveBothBars([this, pos] {
        horizontalScrollBar()->setValue(pos.x());
        verticalScrollBar()->setValue(pos.y());
    });
}

void TWorkspace::ScrollIntoView(const TBaseItem& item) {
    const int margin = 10;
    const QSize view = viewport()->size();
    const int width = std::min(item.Width(), view.width() - 2 * margin);
    const int height = std::min(item.Height(), view.height() - 2 * margin);
    MoveBothBars([&] {
        ensureVisible(item.Left() + width / 2, item.Top() + height / 2, width / 2 + margin,
                      height / 2 + margin);
    });
}

// The frames in view are made once both bars have moved: made when the first alone had, they
// would be those of a place passed over.
void TWorkspace::MoveBothBars(const std::function<void()>& move) {
    FMovingBothBars = true;
    move();
    FMovingBothBars = false;
    MakeFramesInView();
}

QPoint TWorkspace::ClientPos(QPoint globalPos) const {
    return viewport()->mapFromGlobal(globalPos);
}

// --- selection -------------------------------------------------------------------------------

void TWorkspace::SelectItem(TBaseItem* item, bool add) {
    FStructure.Select(item, add);
}

void TWorkspace::ClearSelection() {
    FStructure.ClearSelection();
}

bool TWorkspace::IsSelected(const TBaseItem* item) const {
    return FStructure.IsSelected(item);
}

// Only the titles whose state changed are recoloured: a workspace of a thousand items selects
// one of them in one step, not a thousand.
void TWorkspace::SelectionChanged(const std::vector<TBaseItem*>& changed) {
    RecolourTitles(changed);
}

void TWorkspace::SelectAllItems() {
    FStructure.SetSelection(FStructure.Items);
}

void TWorkspace::SelectBand(QPoint anchor, QPoint end) {
    std::vector<TBaseItem*> inBand;
    for (TBaseItem* item : FStructure.Items)
        if (BandSelects(BoundsOf(*item), ToTPoint(anchor), ToTPoint(end))) inBand.push_back(item);
    FStructure.SetSelection(inBand);
}

void TWorkspace::DeleteSelected() {
    FEditor.DeleteItems(FStructure.Selection(), ToQ(DeleteSelectedQuestion(FStructure.Selection().size())));
}

bool TWorkspace::ItemKeyPressed(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint by;
    switch (event->key()) {
    case Qt::Key_Left: by = QPoint(-step, 0); break;
    case Qt::Key_Right: by = QPoint(step, 0); break;
    case Qt::Key_Up: by = QPoint(0, -step); break;
    case Qt::Key_Down: by = QPoint(0, step); break;
    case Qt::Key_Delete: DeleteSelected(); return true;
    default: {
        const QString text = event->text();
        const bool printable =
            !text.isEmpty() && text[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!printable) return false;
        OpenQuickAdd(text, QCursor::pos(), PointerOrVisibleCorner());
        return true;
    }
    }
    std::vector<std::pair<TBaseItem*, TPoint>> moves;
    for (TBaseItem* item : FStructure.Selection())
        moves.emplace_back(item,
                           TPoint{std::max(0, item->Left() + by.x()), std::max(0, item->Top() + by.y())});
    if (!moves.empty()) FEditor.MoveItems(moves, &FKeyboardMoves);
    return true;
}

TPoint TWorkspace::PointerOrVisibleCorner() const {
    const QPoint client = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(client)) return ToTPoint(client + ScrollPos());
    return ToTPoint(ScrollPos() + QPoint(20, 20));
}

void TWorkspace::OpenQuickAdd(const QString& typed, QPoint globalPos, TPoint at) {
    auto* field = new TQuickAdd(this, FStructure.Registry(), [this, at](const TItemClass& kind) {
        TBaseItem* from = FStructure.Selection().empty() ? nullptr : FStructure.Selection().back();
        std::string message;
        Guarded(FAsker, [&] { FEditor.QuickAdd(kind, at, from, &message); });
        if (!message.empty()) Q_EMIT StatusMessage(ToQ(message));
    });
    field->setAttribute(Qt::WA_DeleteOnClose);
    field->Open(globalPos, typed);
}

void TWorkspace::UpdateTabOrder() {
    FTabOrderDue = false;
    QWidget* previous = nullptr;
    for (TBaseItem* item : FStructure.Items) {
        TItemFrame* frame = MadeFrameOf(item);
        if (!frame) continue;
        // The ports were made before the kind's controls; they come after them.
        QList<QWidget*> controls = frame->findChildren<QWidget*>();
        std::stable_partition(controls.begin(), controls.end(),
                              [](QWidget* control) { return !qobject_cast<TLinkPointWidget*>(control); });
        for (QWidget* control : controls) {
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy()) continue;
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void TWorkspace::RecolourTitles(const std::vector<TBaseItem*>& items) {
    for (const TBaseItem* item : items)
        if (TItemFrame* frame = MadeFrameOf(item)) frame->UpdateTitleColours();
}

TItemFrame* TWorkspace::FrameContaining(QWidget* widget) const {
    for (; widget; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<TItemFrame*>(widget))
            if (MadeFrameOf(&frame->Item()) == frame) return frame;
    return nullptr;
}

void TWorkspace::FocusChanged(QWidget* old, QWidget* now) {
    TItemFrame* entered = FrameContaining(now);
    TItemFrame* left = FrameContaining(old);
    // A press on a title bar gives it the focus; the selection is the title's gesture's to change,
    // so that dragging one of several selected items moves them all.
    const bool byTitle = qobject_cast<TItemTitle*>(now) != nullptr;
    if (entered && entered != left && !byTitle) SelectItem(&entered->Item(), IsCtrlDown());
    for (TItemFrame* frame : {left, entered})
        if (frame) frame->UpdateTitleColours();
}

// --- gestures --------------------------------------------------------------------------------

void TWorkspace::StartGesture(std::unique_ptr<TGesture> gesture) {
    // A mouse press ends the step that arrow keys were joining.
    FEditor.EndStep();
    FGesture = std::move(gesture);
    if (FGesture->AutoScrolls())
        FScrollTimer.start();
    else
        FScrollTimer.stop();
    FCanvas->update();
}

void TWorkspace::EndGesture() {
    FScrollTimer.stop();
    FGesture.reset();
    FCanvas->update();
}

void TWorkspace::MoveGesture(const QMouseEvent& event) {
    if (FGesture) FGesture->Moved(event);
}

void TWorkspace::FinishGesture(const QMouseEvent& event) {
    FScrollTimer.stop();
    std::unique_ptr<TGesture> ending = std::move(FGesture);
    if (ending) Guarded(FAsker, [&] { ending->Released(event); });
    FCanvas->update();
}

bool TWorkspace::BandVisible() const {
    return dynamic_cast<const TBandGesture*>(FGesture.get()) != nullptr;
}

void TWorkspace::AutoScrollTick() {
    if (FGesture) FGesture->Tick();
}

bool TWorkspace::AutoScroll(QPoint lastMousePos) {
    const TPoint step = AutoScrollStep(ToTPoint(lastMousePos), viewport()->width(), viewport()->height());
    if (step.X == 0 && step.Y == 0) return false;
    // Beyond the items' extent is where a rectangle or a moved item held past the edge is going.
    const QPoint to = ScrollPos() + QPoint(step.X, step.Y);
    const QSize needed(to.x() + viewport()->width(), to.y() + viewport()->height());
    FCanvas->resize(FCanvas->size().expandedTo(needed));
    SetScrollPos(to);
    FCanvas->update();
    return true;
}

// --- the canvas ------------------------------------------------------------------------------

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
    MakeFramesInView();
}

void TWorkspace::CanvasPressed(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        StartGesture(std::make_unique<TBandGesture>(*this, pos));
    } else if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
               event->modifiers() == Qt::NoModifier) {
        NewItemPos = ToTPoint(pos);
        Q_EMIT PopupRequested(event->globalPosition().toPoint());
    }
}

void TWorkspace::PaintCanvas(QPainter& painter, const QRect& area) {
    FPainter.Running = FStructure.Engine().Running;
    FPainter.Paint(painter, area, FCords);
    if (FGesture) FGesture->Paint(painter);
}

// --- ports and cords -------------------------------------------------------------------------

const TLinkCord* TWorkspace::CordAt(QPoint workspacePos) const {
    // The newest cord is drawn over the older ones, so it is the one under the pointer.
    for (auto cord = FCords.rbegin(); cord != FCords.rend(); ++cord)
        if ((*cord)->Covers(ToTPoint(workspacePos))) return cord->get();
    return nullptr;
}

TLinkPointWidget* TWorkspace::PortAt(QPoint globalPos) const {
    for (QWidget* w = FCanvas->childAt(FCanvas->mapFromGlobal(globalPos)); w; w = w->parentWidget())
        if (auto* port = qobject_cast<TLinkPointWidget*>(w)) return port;
    return nullptr;
}

QPoint TWorkspace::PortCentre(const TLinkPoint& port) const {
    if (TItemFrame* frame = MadeFrameOf(port.Owner())) return frame->PortCentre(port);
    // Where the frame, once made, will place it.
    const TBaseItem& item = *port.Owner();
    return ItemPortCentre(item, port, QSize(item.DesignWidth(), item.DesignHeight()));
}

void TWorkspace::RefreshPortsOf(const TLinkPoint* port) {
    if (port)
        if (TItemFrame* frame = MadeFrameOf(port->Owner())) frame->UpdatePorts();
}

void TWorkspace::LinkMade(TLinkPoint& from, TLinkPoint& to) {
    auto cord = std::make_unique<TLinkCord>();
    cord->Color = from.Color();
    cord->From = &from;
    cord->To = &to;
    cord->SetEnds(ToTPoint(PortCentre(from)), ToTPoint(PortCentre(to)));
    FCordOfPort[&from] = FCordOfPort[&to] = cord.get();
    FCords.push_back(std::move(cord));
    RefreshPortsOf(&from);
    RefreshPortsOf(&to);
    FCanvas->update();
}

void TWorkspace::LinkDropped(TLinkPoint& port, TLinkPoint* formerPeer) {
    auto found = FCordOfPort.find(&port);
    if (found != FCordOfPort.end()) {
        const TLinkCord* cord = found->second;
        FCordOfPort.erase(found);
        if (formerPeer) FCordOfPort.erase(formerPeer);
        FCords.erase(
            std::remove_if(FCords.begin(), FCords.end(), [cord](auto& c) { return c.get() == cord; }),
            FCords.end());
    }
    RefreshPortsOf(&port);
    RefreshPortsOf(formerPeer);
    FCanvas->update();
}

void TWorkspace::UpdateCords(const TBaseItem& item) {
    for (const auto& port : item.Ports()) {
        auto found = FCordOfPort.find(port.get());
        if (found != FCordOfPort.end() && port->Peer())
            found->second->SetEnds(ToTPoint(PortCentre(*port)), ToTPoint(PortCentre(*port->Peer())));
    }
}

// --- items come, change and go ---------------------------------------------------------------

void TWorkspace::ItemAdded(TBaseItem& item) {
    // Items added together (a load, a paste) are drawn together, once control returns to the event
    // loop: each frame shown with updates on asks for a repaint, and Qt merges each such request
    // with those pending by looking through all of them, which makes adding thousands quadratic.
    if (FCanvas->updatesEnabled()) {
        FCanvas->setUpdatesEnabled(false);
        QTimer::singleShot(0, this, [this] { FCanvas->setUpdatesEnabled(true); });
    }
    // Undoing a delete puts items back in their places in the list.
    TItemFrame* frame = InView(item) ? MakeFrame(item) : nullptr;
    if (frame && &item != FStructure.Items.back()) StackInItemOrder(*frame);
    // Adding only ever widens the canvas; measuring every item at each of thousands of adds would
    // make loading a large structure quadratic.
    const QSize needed(item.Left() + item.Width(), item.Top() + item.Height());
    const QSize wanted = FCanvas->size().expandedTo(needed);
    if (wanted != FCanvas->size()) FCanvas->resize(wanted);
    SelectItem(&item, IsCtrlDown());
    if (frame) frame->setFocus(Qt::OtherFocusReason);
    ScheduleTabOrder();
    Q_EMIT ItemsChanged();
}

void TWorkspace::ScheduleTabOrder() {
    if (FTabOrderDue) return;
    FTabOrderDue = true;
    QTimer::singleShot(0, this, [this] { UpdateTabOrder(); });
}

void TWorkspace::ItemChanged(TBaseItem& item, TItemAspects aspects) {
    if (TItemFrame* frame = MadeFrameOf(&item)) {
        // A port drag may hold a port widget that is about to be rebuilt.
        if (aspects & iaPorts) FGesture.reset();
        frame->ModelChanged(aspects);
    } else if ((aspects & iaBounds) && InView(item)) {
        StackInItemOrder(*MakeFrame(item));
        ScheduleTabOrder();
    }
    if (aspects & (iaBounds | iaPorts)) {
        UpdateCords(item);
        UpdateCanvasSize();
        FCanvas->update();
    }
    // New port widgets take their places in the tab order.
    if (aspects & iaPorts) ScheduleTabOrder();
}

void TWorkspace::ItemRemoving(TBaseItem& item) {
    // An item whose creation failed part-way never got a frame.
    if (TItemFrame* frame = MadeFrameOf(&item)) {
        FGesture.reset();
        FFrames.erase(&item);
        // Hidden first, so the focus leaves it while it is still whole.
        frame->hide();
        delete frame;
    }
    // Only an item reaching the canvas's right or bottom edge can have held it that large:
    // clearing a structure of thousands of items measures the rest only for those.
    if (item.Left() + item.Width() >= FCanvas->width() || item.Top() + item.Height() >= FCanvas->height())
        UpdateCanvasSize();
    FCanvas->update();
    ScheduleTabOrder();
    Q_EMIT ItemsChanged();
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
