#pragma once

#include "Asker.h"
#include "LinkCord.h"
#include "framework/Structure.h"

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TItemFrame;
class TLinkPointWidget;
class TWorkspaceCanvas;

// The scrolling area the items lie on. It makes and frees the items' frames and the links' cords
// as the structure announces them, and does all mouse work on the workspace: selection by click,
// Ctrl-click and rectangle, moving by a title bar, resizing by the grip, Ctrl-panning,
// auto-scroll, linking by dragging a port. Canvas coordinates are workspace coordinates.
class TWorkspace : public QScrollArea, public TStructureObserver {
    Q_OBJECT
public:
    TWorkspace(TStructure& structure, TAsker& asker, QWidget* parent);
    ~TWorkspace() override;

    QWidget* Canvas() const;
    TStructure& Structure() const { return FStructure; }
    TAsker& Asker() const { return FAsker; }
    TItemFrame* FrameOf(const TBaseItem* item) const;
    const std::vector<std::unique_ptr<TLinkCord>>& Cords() const { return FCords; }
    bool BandVisible() const { return FBandVisible; }
    QPoint ScrollPos() const;
    // Scroll positions beyond the canvas are cut to it.
    void SetScrollPos(QPoint pos);
    void UpdateCanvasSize();
    // The visible part's top-left corner is client (0, 0).
    QPoint ToClient(QPoint workspacePos) const { return workspacePos - ScrollPos(); }

    // Selection; title colours follow it.
    void SelectItem(TBaseItem* item, bool add);
    void ClearSelection();
    bool IsSelected(const TBaseItem* item) const;
    void SelectAllItems();

    // Mouse work of the item frames.
    void BeginItemMove(TItemFrame& frame, QPoint globalPos);
    void MoveSelectedItems(TItemFrame& frame, QPoint globalPos, Qt::MouseButtons buttons);
    void EndItemMove();
    void BeginItemResize(TItemFrame& frame, QPoint globalPos);
    void ResizeItem(TItemFrame& frame, QPoint globalPos, Qt::MouseButtons buttons);
    void EndItemResize();
    void BringToFront(TItemFrame& frame);
    void SendToBack(TItemFrame& frame);
    void ItemBoundsChanged(TItemFrame& frame);
    // Port dragging: true when the port under the pointer accepts the dragged one.
    bool PortDragMove(TLinkPointWidget& source, QPoint globalPos);
    void PortDrop(TLinkPointWidget& source, QPoint globalPos);

    // The close button and the Delete command.
    void CloseItem(TBaseItem& item);
    void DeleteSelected();
    bool VerifyDelete = true;

    // Frames whose model changed during a run are refreshed together, at a bounded rate.
    void ScheduleRefresh();
    void RefreshFrames();
    // Runs a user command; an error is shown in an error box.
    void Guarded(const std::function<void()>& command);

    // The canvas's own events.
    void CanvasPressed(QMouseEvent* event);
    void CanvasMoved(QMouseEvent* event);
    void CanvasReleased(QMouseEvent* event);
    void PaintCanvas(QPainter& painter, const QRect& area);
    void AutoScrollTick();

    void ItemAdded(TBaseItem& item) override;
    void ItemRemoving(TBaseItem& item) override;
    void LinkMade(TLinkPoint& from, TLinkPoint& to) override;
    void LinkDropped(TLinkPoint& port, TLinkPoint* formerPeer) override;

Q_SIGNALS:
    // A right click on the empty workspace: the pop-up menu opens there.
    void PopupRequested(QPoint globalPos);
    void DeleteQueued();
    void ItemsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    TItemFrame* FrameContaining(QWidget* widget) const;
    TLinkPointWidget* PortAt(QPoint globalPos) const;
    QPoint PortCentre(const TLinkPoint& port) const;
    void UpdateCords(TBaseItem& item);
    void UpdateTitleColours();
    void SelectBand(QPoint end);
    QPoint ClientPos(QPoint globalPos) const;

    TStructure& FStructure;
    TAsker& FAsker;
    TWorkspaceCanvas* FCanvas;
    std::map<const TBaseItem*, TItemFrame*> FFrames;
    std::vector<std::unique_ptr<TLinkCord>> FCords;
    QTimer FScrollTimer;
    QTimer FRefreshTimer;

    TItemFrame* FDragItem = nullptr;
    QPoint FDragStartCursor;
    QPoint FDragStartScroll;
    QPoint FLastMousePos; // client coordinates
    bool FBandVisible = false;
    QPoint FBandAnchor; // workspace coordinates
    QPoint FBandEnd;
    bool FPanning = false;
    QPoint FPanStartMouse;
    QPoint FPanStartScroll;
    bool FRubberVisible = false;
    QPoint FRubberFrom;
    QPoint FRubberTo;
};
