#pragma once

#include "AnchorLayout.h"
#include "PanelKit.h"
#include "framework/BaseItem.h"

#include <QFrame>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QToolButton;
class TClipboardService;
class TFrameEdge;
class TItemEditor;
class TItemTitle;
class TLinkPointWidget;
class TResizeGrip;
class TWorkspace;

// Where a port lies on its item, and its centre in workspace coordinates, when placed against an
// item size of reference (the designed size, for the ports a frame starts with).
TRect ItemPortRect(const TBaseItem& item, const TLinkPoint& port, QSize reference);
QPoint ItemPortCentre(const TBaseItem& item, const TLinkPoint& port, QSize reference);

// The title colour of a selected item's panel that does not hold the focus.
QColor SelectedTitleColour(const QPalette& palette);

// The panel of one item on the workspace: title bar, the two tool bars, the ports and the resize
// grip, laid out over the item's bounds. The frame follows its model, which it never changes
// itself: the user's edits go through the editor. It knows nothing of structure files.
//
// A kind's own panel (see TConstantFrame) is a declaration: in its constructor it makes each
// control with the panel kit (Kit()), bound to the model's setting, under the control's name, and
// places it with Place at its designed rectangle and anchors; tool buttons go into ToolBar1 with
// ToolButton, ToolToggle and ToolSeparator. What the kit does not bind (a growing text, say) a
// kind shows in ShowModel. The frame is registered for its kind in frames/Frames.cpp.
class TItemFrame : public QFrame {
    Q_OBJECT
public:
    // Height of the title bar and top of the tool bars; the kinds' controls start below them at 32.
    static constexpr int TitleHeight = 15;
    static constexpr int ToolBarTop = 15;

    TItemFrame(TBaseItem& item, TWorkspace& workspace);
    ~TItemFrame() override;

    TBaseItem& Item() const { return FItem; }
    TWorkspace& Workspace() const { return FWorkspace; }

    // The model announced a change: bounds and ports follow at once, the rest at once too, or at
    // the workspace's bounded rate while a run is in progress.
    void ModelChanged(TItemAspects aspects);
    // Shows the parts of the model that changed since the last refresh (all of them at first).
    void Refresh();
    bool IsDirty() const { return FDirty != 0; }
    // Title colours for focused, selected and unselected.
    void UpdateTitleColours();
    bool HasFocusWithin() const;
    // Where a port's centre is, in workspace coordinates.
    QPoint PortCentre(const TLinkPoint& port) const;
    TLinkPointWidget* PortWidget(const TLinkPoint& port) const;
    const QString& TitleText() const;
    QColor TitleBackground() const;
    // Repaints the ports, whose colours follow their links.
    void UpdatePorts();

protected:
    // Keys typed with the focus on the frame itself: the workspace's (moving, deleting, quick add).
    void keyPressEvent(QKeyEvent* event) override;
    TPanelKit& Kit() { return FKit; }
    // Lays out a control: designed at `designed` in the kind's design size, anchored to `anchors`.
    template <class TWidget> TWidget* Place(TWidget* control, TRect designed, TAnchors anchors) {
        PlaceControl(control, designed, anchors);
        return control;
    }
    // Tool bar buttons of the kind, left to right after those added before.
    QToolButton* ToolButton(const char* name, TPicture9 picture, const QString& hint,
                            std::function<void()> command);
    // A tool bar toggle of a declared setting, hinted as the setting is captioned.
    QToolButton* ToolToggle(const char* name, TPicture9 picture, TSetting<bool> setting);
    void ToolSeparator();
    // A control whose caption must show whole at every width of the item: where its anchored
    // place is too narrow, it takes the room up to the resize grip, and where that is not enough
    // either, it rises clear of the grip, the control above it giving up the rows it needs.
    void KeepCaptionWhole(QWidget* control, QWidget* above);
    // A caption of buddy above it, with its top left corner at left, top, as wide and as high as
    // its text.
    QLabel* Caption(const char* name, const QString& text, int left, int top, QWidget* buddy);
    // A control in a row, after its caption: the caption as wide as its text and centred in the
    // row's height, the control a gap further on, as wide as it asks within the row.
    QLabel* PlaceAfterCaption(const char* name, const QString& text, QWidget* control, TRect row,
                              TAnchors anchors);
    // What the kit does not show: called with the rest of a refresh.
    virtual void ShowModel() {}
    TItemEditor& Editor() const;
    TAsker& Asker() const;
    TClipboardService& Clipboard() const;

private:
    // The item's edits go through the editor.
    class TItemEdits : public TEditTarget {
    public:
        TItemEdits(TItemEditor& editor, TBaseItem& item) : FEditor(editor), FItem(item) {}
        void Edit(const QObject* control, bool typing, const std::function<void()>& apply) override;

    private:
        TItemEditor& FEditor;
        TBaseItem& FItem;
    };
    struct TKeptWhole {
        QWidget* Control;
        QWidget* Above;
    };
    struct TPlaced {
        QWidget* Control;
        TRect Designed;
        TAnchors Anchors;
    };

    void PlaceControl(QWidget* control, TRect designed, TAnchors anchors);
    void AddToToolBar1(QWidget* control, int width);
    void BuildToolBar2();
    void BuildPorts();
    void ApplyBounds();
    void FollowBounds();
    void LayoutControls();
    void FitCaptionWhole(const TKeptWhole& kept);
    TRect PortRect(const TLinkPoint& port) const;
    void CloseItem();

    TBaseItem& FItem;
    TWorkspace& FWorkspace;
    TItemEdits FEdits;
    TPanelKit FKit;
    int FDesignWidth;
    int FDesignHeight;
    TItemTitle* FTitle;
    int FToolBar1Width = 0;
    std::vector<QToolButton*> FToolBar2;
    TResizeGrip* FGrip;
    TFrameEdge* FEdge;
    std::vector<TPlaced> FPlaced;
    std::vector<TKeptWhole> FKeptWhole;
    std::map<const TLinkPoint*, TLinkPointWidget*> FPorts;
    // The item's size when each port came: a port's place and anchors are relative to it, so a
    // port a kind adds after growing the item stays where the kind put it.
    std::map<const TLinkPoint*, QSize> FPortReference;
    TItemAspects FDirty = iaCaption | iaSettings | iaContent;
};
