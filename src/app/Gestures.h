#pragma once

#include <QPoint>

#include <map>

class QMouseEvent;
class QPainter;
class TBaseItem;
class TItemFrame;
class TLinkPointWidget;
class TWorkspace;

// A mouse gesture on the workspace, from the press that starts it (TWorkspace::StartGesture) to
// the release that ends it (TWorkspace::FinishGesture). The widget that was pressed hands the
// gesture its moves; the gesture keeps all state of the drag.
class TGesture {
public:
    virtual ~TGesture() = default;
    virtual void Moved(const QMouseEvent& event) = 0;
    virtual void Released(const QMouseEvent& event) = 0;
    // Whether the auto-scroll timer runs during the gesture, and what one of its ticks does.
    virtual bool AutoScrolls() const { return false; }
    virtual void Tick() {}
    // What the gesture draws over the workspace, in workspace coordinates.
    virtual void Paint(QPainter& /*painter*/) const {}
};

// A title bar held: the selection moves with the mouse, each item kept right of and below the
// workspace origin; a click selects the item alone, or adds it with Ctrl.
class TMoveGesture : public TGesture {
public:
    TMoveGesture(TWorkspace& workspace, TItemFrame& frame, const QMouseEvent& press);
    void Moved(const QMouseEvent& event) override;
    void Released(const QMouseEvent& event) override;
    bool AutoScrolls() const override { return true; }
    void Tick() override;

private:
    // The item's place when it joined the move: at the press, or when it became selected.
    QPoint AnchorOf(const TBaseItem* item);

    TWorkspace& FWorkspace;
    TItemFrame& FFrame;
    QPoint FStartCursor;
    QPoint FStartScroll;
    QPoint FLastMousePos; // client coordinates
    bool FDragged = false;
    std::map<const TBaseItem*, QPoint> FAnchors;
};

// A resize grip held: the item's right and bottom edges follow the mouse within its limits.
class TResizeGesture : public TGesture {
public:
    TResizeGesture(TWorkspace& workspace, TItemFrame& frame, const QMouseEvent& press);
    void Moved(const QMouseEvent& event) override;
    void Released(const QMouseEvent& event) override;

private:
    TWorkspace& FWorkspace;
    TItemFrame& FFrame;
    QPoint FStartCursor;
    QPoint FAnchor; // the right and bottom edges at the press
};

// The left button pressed on the empty workspace: a selection rectangle; with Ctrl held the
// workspace follows the mouse instead, and the rectangle goes on from its spot afterwards.
class TBandGesture : public TGesture {
public:
    TBandGesture(TWorkspace& workspace, QPoint at);
    void Moved(const QMouseEvent& event) override;
    void Released(const QMouseEvent& event) override;
    bool AutoScrolls() const override { return true; }
    void Tick() override;
    void Paint(QPainter& painter) const override;

private:
    TWorkspace& FWorkspace;
    QPoint FAnchor; // workspace coordinates, so it keeps its spot however the workspace scrolls
    QPoint FEnd;
    QPoint FLastMousePos; // client coordinates
    bool FPanning = false;
    QPoint FPanStartMouse;
    QPoint FPanStartScroll;
};

// A port dragged: a rubber line from the port to the pointer, a pointer that shows whether the
// port under it accepts, and at the release the drop (onto itself: unlink).
class TPortDragGesture : public TGesture {
public:
    TPortDragGesture(TWorkspace& workspace, TLinkPointWidget& source, const QMouseEvent& press);
    ~TPortDragGesture() override;
    void Moved(const QMouseEvent& event) override;
    void Released(const QMouseEvent& event) override;
    void Paint(QPainter& painter) const override;

private:
    TWorkspace& FWorkspace;
    TLinkPointWidget& FSource;
    QPoint FPressPos;
    bool FDragging = false;
    QPoint FRubberTo; // workspace coordinates
};
