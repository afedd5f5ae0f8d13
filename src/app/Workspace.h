#pragma once

#include "Asker.h"
#include "CordPainter.h"
#include "Gestures.h"
#include "LinkCord.h"
#include "framework/Structure.h"

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class TItemEditor;
class TItemFrame;
class TLinkPointWidget;
class TWorkspaceCanvas;

// The scrolling area the items lie on. It makes and frees the items' frames and the links' cords
// as the structure announces them, keeps the selection, and hands mouse work to the gesture that
// a press starts (move, resize, rectangle, port drag). Canvas coordinates are workspace
// coordinates; client coordinates are measured from the visible part's top-left corner.
class TWorkspace : public QScrollArea, public TStructureObserver {
    Q_OBJECT
public:
    TWorkspace(TStructure& structure, TItemEditor& editor, TAsker& asker, QWidget* parent);
    ~TWorkspace() override;

    QWidget* Canvas() const;
    TStructure& Structure() const { return FStructure; }
    TItemEditor& Editor() const { return FEditor; }
    TAsker& Asker() const { return FAsker; }
    // An item's frame, made now if the item has not come into view yet: frames are made as their
    // items first come into view, which keeps structures of many thousand items light.
    TItemFrame* FrameOf(const TBaseItem* item);
    // The frame made so far; none while the item has not come into view.
    TItemFrame* MadeFrameOf(const TBaseItem* item) const;
    const std::vector<std::unique_ptr<TLinkCord>>& Cords() const { return FCords; }
    // The cord of a linked port; none for an unlinked one.
    const TLinkCord* CordOf(const TLinkPoint& port) const;
    QPoint ScrollPos() const;
    // Scroll positions beyond the canvas are cut to it.
    void SetScrollPos(QPoint pos);
    // Scrolls as little as shows the whole item (its top-left part when it is larger than the view).
    void ScrollIntoView(const TBaseItem& item);
    void UpdateCanvasSize();
    // The colour under the items and cords.
    QColor Background() const { return FPainter.Background; }
    void SetBackground(const QColor& color);
    QPoint ToClient(QPoint workspacePos) const { return workspacePos - ScrollPos(); }
    QPoint ClientPos(QPoint globalPos) const;
    QPoint PortCentre(const TLinkPoint& port) const;
    // The cord under a workspace point; none when there is none.
    const TLinkCord* CordAt(QPoint workspacePos) const;
    // The port widget under a screen position; none when there is none.
    TLinkPointWidget* PortAt(QPoint globalPos) const;

    // Selection; title colours follow it.
    void SelectItem(TBaseItem* item, bool add);
    void ClearSelection();
    bool IsSelected(const TBaseItem* item) const;
    void SelectAllItems();
    // Selects what a rectangle from anchor to end takes (workspace coordinates).
    void SelectBand(QPoint anchor, QPoint end);
    // The Delete command: the selected items, after the question.
    void DeleteSelected();
    // Keys typed with the focus on the workspace or on an item's frame itself (not on a control in
    // it): the arrows move the selected items by 1 pixel (10 with Shift), Delete deletes them, a
    // printable key opens the quick-add field with it. False for any other key.
    bool ItemKeyPressed(QKeyEvent* event);
    // The quick-add field at a screen position, adding at a workspace point; the new item is linked
    // from the last selected item's first free output that may link to it (StatusMessage when none).
    void OpenQuickAdd(const QString& typed, QPoint globalPos, TPoint at);
    // Where the pointer is on the workspace, or near the visible top-left when it is elsewhere.
    TPoint PointerOrVisibleCorner() const;
    // The tab order follows Items: each panel's controls, then its ports, then the next item's.
    void UpdateTabOrder();

    // The gesture a press starts; it gets the moves and the release, and ends with the release.
    void StartGesture(std::unique_ptr<TGesture> gesture);
    TGesture* Gesture() const { return FGesture.get(); }
    // Where the next item added from a menu goes: the point of the last right click, or the next
    // place of the Add menu's cascade.
    TPoint NewItemPos;
    // A mouse move on the workspace or any item's title, port or grip: the gesture under way, if
    // any, follows it.
    void MoveGesture(const QMouseEvent& event);
    void FinishGesture(const QMouseEvent& event);
    // Ends the gesture under way, if any, without a release (a keyboard link ends so).
    void EndGesture();
    bool BandVisible() const;
    // One tick of the auto-scroll timer.
    void AutoScrollTick();
    // Scrolls when the pointer (client coordinates) is beyond an edge; true when it scrolled.
    bool AutoScroll(QPoint lastMousePos);

    // Frames whose model changed during a run are refreshed together, at a bounded rate.
    void ScheduleRefresh();
    void RefreshFrames();

    // The canvas's own events.
    void CanvasPressed(QMouseEvent* event);
    void PaintCanvas(QPainter& painter, const QRect& area);

    void ItemAdded(TBaseItem& item) override;
    void ItemRemoving(TBaseItem& item) override;
    void LinkMade(TLinkPoint& from, TLinkPoint& to) override;
    void LinkDropped(TLinkPoint& port, TLinkPoint* formerPeer) override;
    void ItemChanged(TBaseItem& item, TItemAspects aspects) override;
    void SelectionChanged(const std::vector<TBaseItem*>& changed) override;

Q_SIGNALS:
    // A right click on the empty workspace: the pop-up menu opens there.
    void PopupRequested(QPoint globalPos);
    // A right click on an item's title: the item's menu opens there.
    void ItemPopupRequested(TBaseItem* item, QPoint globalPos);
    void ItemsChanged();
    // A text for the status bar's message panel.
    void StatusMessage(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The visible part of the canvas and a margin around it: items touching it have frames.
    QRect ViewArea() const;
    bool InView(const TBaseItem& item) const;
    TItemFrame* MakeFrame(TBaseItem& item);
    void MakeFramesInView();
    void MoveBothBars(const std::function<void()>& move);
    // A frame made after those of later items goes under them, as if made in the items' order.
    void StackInItemOrder(TItemFrame& frame);
    void FocusChanged(QWidget* old, QWidget* now);
    TItemFrame* FrameContaining(QWidget* widget) const;
    void UpdateCords(const TBaseItem& item);
    void RecolourTitles(const std::vector<TBaseItem*>& items);
    void RefreshPortsOf(const TLinkPoint* port);
    void ScheduleTabOrder();

    TStructure& FStructure;
    TItemEditor& FEditor;
    TAsker& FAsker;
    TWorkspaceCanvas* FCanvas;
    TCordPainter FPainter;
    std::map<const TBaseItem*, TItemFrame*> FFrames;
    std::vector<std::unique_ptr<TLinkCord>> FCords;
    std::unordered_map<const TLinkPoint*, TLinkCord*> FCordOfPort;
    std::unique_ptr<TGesture> FGesture;
    const char FKeyboardMoves = 0; // its address names the step that arrow keys join
    bool FTabOrderDue = false;
    bool FMovingBothBars = false;
    QTimer FScrollTimer;
    QTimer FRefreshTimer;
};
