#pragma once

#include "AnchorLayout.h"
#include "framework/LinkPoint.h"

#include <QFrame>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QToolButton;
class TBaseItem;
class TItemTitle;
class TLinkPointWidget;
class TResizeGrip;
class TWorkspace;

// The panel of one item on the workspace: title bar, the two tool bars, the ports and the resize
// grip, laid out over the item's bounds. The frame follows its model: bounds, title and ports come
// from it, and it knows nothing of structure files.
//
// A kind's own frame (see TConstantFrame) derives from this one and, in its constructor, makes its
// controls under their names from the kind's description, lays each out with Place at its designed
// rectangle and anchors, adds its ToolBar1 buttons with AddToolButton, and connects every control's
// change signal to the model's setter, ignoring the signals while Refreshing(). RefreshControls
// shows the model in the controls. The frame is registered by the kind's name in frames/Frames.cpp.
class TItemFrame : public QFrame {
public:
    // Height of the title bar and top of the tool bars; the kinds' controls start below them at 32.
    static constexpr int TitleHeight = 15;
    static constexpr int ToolBarTop = 15;

    TItemFrame(TBaseItem& item, TWorkspace& workspace);
    ~TItemFrame() override;

    TBaseItem& Item() const { return FItem; }
    TWorkspace& Workspace() const { return FWorkspace; }

    // Re-reads the whole model; the workspace calls it when the model has changed.
    void Refresh();
    // The model changed: refresh now, or at the next bounded refresh during a run.
    void ModelChanged();
    bool IsDirty() const { return FDirty; }
    // Title colours for focused, selected and unselected.
    void UpdateTitleColours();
    bool HasFocusWithin() const;
    // Where a port's centre is, in workspace coordinates.
    QPoint PortCentre(const TLinkPoint& port) const;
    TLinkPointWidget* PortWidget(const TLinkPoint& port) const;
    const QString& TitleText() const;
    QColor TitleBackground() const;

    // Mouse work on the title bar.
    void TitlePressed(QMouseEvent* event);
    void TitleMoved(QMouseEvent* event);
    void TitleReleased(QMouseEvent* event);

protected:
    // The kind's own part of Refresh.
    virtual void RefreshControls() {}
    // A tool button in ToolBar1, after the ones added before it.
    QToolButton* AddToolButton(int picture, const QString& hint, const std::function<void()>& click);
    // Lays out a control: designed at `designed` in the kind's design size, anchored to `anchors`.
    void Place(QWidget* control, TRect designed, TAnchors anchors);
    // Runs a user command; an error is shown in an error box and the command stops there.
    void Guarded(const std::function<void()>& command);
    // True while RefreshControls writes into the controls, so change handlers can tell it from
    // a user's edit.
    bool Refreshing() const { return FRefreshing; }

private:
    struct TPlaced {
        QWidget* Control;
        TRect Designed;
        TAnchors Anchors;
    };

    void BuildToolBar2();
    void BuildPorts();
    void ApplyBounds();
    void LayoutControls();
    TRect PortRect(const TLinkPoint& port) const;
    void CloseClick();

    TBaseItem& FItem;
    TWorkspace& FWorkspace;
    int FDesignWidth;
    int FDesignHeight;
    TItemTitle* FTitle;
    std::vector<QToolButton*> FToolBar1;
    std::vector<QToolButton*> FToolBar2;
    TResizeGrip* FGrip;
    std::vector<TPlaced> FPlaced;
    std::map<const TLinkPoint*, TLinkPointWidget*> FPorts;
    // The item's size when each port came: a port's place and anchors are relative to it, so a
    // port a kind adds after growing the item stays where the kind put it.
    std::map<const TLinkPoint*, QSize> FPortReference;
    bool FDirty = false;
    bool FRefreshing = false;
};
