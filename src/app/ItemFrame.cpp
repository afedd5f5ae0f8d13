/*
 * Builds the panel of one item and keeps it in step with its model. ModelChanged applies port and
 * bounds changes immediately, while caption, settings and content collect in FDirty until Refresh
 * shows them. Edits go the other way, from a bound control through TItemEdits to the editor. Every
 * layout starts from designed rectangles and the item's size, not from where widgets currently
 * are, so repeated resizing adds up no rounding errors. Corrections for captions that must show
 * whole come after that, because they start from the finished geometry.
 */
#include "ItemFrame.h"

#include "FrameEdge.h"
#include "ItemEditor.h"
#include "ItemTitle.h"
#include "LinkPointWidget.h"
#include "QtText.h"
#include "ResizeGrip.h"
#include "WindowTexts.h"
#include "Workspace.h"
#include "framework/Structure.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// Between a caption and the control it names.
constexpr int CaptionGap = 6;

// Blends two colours channel by channel, share being the part taken from a. The cast cuts off
// decimals, so 0.5 is added to round to nearest: with share 0.35, channels 0 and 255 give 165.75,
// then 166.25, and so 166.
QColor Mixed(const QColor& a, const QColor& b, double share) {
    auto channel = [share](int x, int y) { return static_cast<int>(x * share + y * (1 - share) + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The buddy link lets a mnemonic in the caption's text move the focus to the control.
QLabel* NewCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// A pale tint of the focused colour: plainly one of the selection, plainly not the focus.
QColor SelectedTitleColour(const QPalette& palette) {
    return Mixed(palette.color(QPalette::Active, QPalette::Highlight), palette.color(QPalette::Window), 0.35);
}

void TItemFrame::TItemEdits::Edit(const QObject* control, bool typing, const std::function<void()>& apply) {
    FEditor.EditValue(FItem, control, typing, apply);
}

// FEdits must be declared before FKit, which is constructed with it. ApplyBounds comes last
// because it lays out the title, tool bar and ports made before it. It also gives the frame its
// real size, against which a derived constructor's Place calls position their controls.
TItemFrame::TItemFrame(TBaseItem& item, TWorkspace& workspace)
    : QFrame(workspace.Canvas()), FItem(item), FWorkspace(workspace), FEdits(workspace.Editor(), item),
      FKit(FEdits, workspace.Asker()), FDesignWidth(item.DesignWidth()), FDesignHeight(item.DesignHeight()),
      FTitle(new TItemTitle(*this)), FGrip(new TResizeGrip(*this)), FEdge(new TFrameEdge(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // Without click focus the frame could not take the focus from a click on its bare surface, and
    // keyPressEvent passes keys to the workspace only when the frame itself has the focus.
    setFocusPolicy(Qt::ClickFocus);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    BuildToolBar2();
    BuildPorts();
    FGrip->setVisible(item.ShowResizeGrip);
    ApplyBounds();
}

TItemFrame::~TItemFrame() = default;

TItemEditor& TItemFrame::Editor() const {
    return FWorkspace.Editor();
}

TAsker& TItemFrame::Asker() const {
    return FWorkspace.Asker();
}

TClipboardService& TItemFrame::Clipboard() const {
    return *FWorkspace.Structure().Clipboard;
}

// The order of insertion is the order on screen, since LayoutControls counts positions back from
// the right edge.
void TItemFrame::BuildToolBar2() {
    // Left to right: send to back, bring to front, close.
    FToolBar2.push_back(FKit.ToolButton(this, "tbSendToBack", TPicture9::SendToBack,
                                        QStringLiteral("Bring other items in front of this item"),
                                        [this] { lower(); }));
    FToolBar2.push_back(FKit.ToolButton(this, "tbBringToFront", TPicture9::BringToFront,
                                        QStringLiteral("Bring item in front of other items"),
                                        [this] { raise(); }));
    FToolBar2.push_back(FKit.ToolButton(this, "tbClose", TPicture9::Close, QStringLiteral("Close this item"),
                                        [this] { CloseItem(); }));
}

void TItemFrame::CloseItem() {
    // Leading spaces are left out of the question. For an empty or blank title the search gives
    // npos, which the minimum cuts to the title's length, so substr returns an empty string
    // instead of throwing: "  Sum" gives "Sum", three spaces give "".
    const std::string& title = FItem.Title();
    Editor().DeleteItems({&FItem}, ToQ(DeleteItemQuestion(
                                       title.substr(std::min(title.find_first_not_of(' '), title.size())))));
}

// Widgets come and go with their ports only: an item with many ports that gains or loses one
// keeps the widgets of the others.
void TItemFrame::BuildPorts() {
    // Widgets of ports that still exist are moved out of FPorts into this map, so whatever remains
    // in FPorts afterwards belongs to ports that are gone.
    std::map<const TLinkPoint*, TLinkPointWidget*> widgets;
    std::map<const TLinkPoint*, QSize> references;
    // The ports the frame starts with are placed against the designed size; one added later
    // against the item's size when it came.
    const QSize arriving = FPortReference.empty() && FPorts.empty() ? QSize(FDesignWidth, FDesignHeight)
                                                                    : QSize(FItem.Width(), FItem.Height());
    for (const auto& port : FItem.Ports()) {
        auto known = FPorts.find(port.get());
        if (known != FPorts.end()) {
            widgets.insert(*known);
            FPorts.erase(known);
        } else {
            auto* widget = new TLinkPointWidget(*port, *this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            widget->show();
            widgets[port.get()] = widget;
        }
        // A known port keeps its first reference size. If a frame designed 100 wide has grown to
        // 140, its old ports stay relative to 100 and a new one is relative to 140. Entries of
        // removed ports are not carried over.
        auto reference = FPortReference.find(port.get());
        references[port.get()] = reference != FPortReference.end() ? reference->second : arriving;
    }
    for (auto& gone : FPorts)
        delete gone.second;
    FPorts = std::move(widgets);
    FPortReference = std::move(references);
}

TRect ItemPortRect(const TBaseItem& item, const TLinkPoint& port, QSize reference) {
    return AnchoredRect(TRect{port.Left, port.Top, port.Width, port.Height}, port.Anchors, reference.width(),
                        reference.height(), item.Width(), item.Height());
}

QPoint ItemPortCentre(const TBaseItem& item, const TLinkPoint& port, QSize reference) {
    const TRect r = ItemPortRect(item, port, reference);
    // Halves are cut to whole pixels: an item at 100 with a port at 90, 9 wide, has its centre at
    // 100 + 90 + 4 = 194.
    return QPoint(item.Left() + r.Left + r.Width / 2, item.Top() + r.Top + r.Height / 2);
}

TRect TItemFrame::PortRect(const TLinkPoint& port) const {
    auto found = FPortReference.find(&port);
    return ItemPortRect(FItem, port,
                        found != FPortReference.end() ? found->second : QSize(FDesignWidth, FDesignHeight));
}

// FToolBar1Width is both the width used so far and the left edge of the next control: two buttons
// and a separator land at 0, 16 and 32, and the next button at 40.
void TItemFrame::AddToToolBar1(QWidget* control, int width) {
    control->move(FToolBar1Width, ToolBarTop);
    FToolBar1Width += width;
}

QToolButton* TItemFrame::ToolButton(const char* name, TPicture9 picture, const QString& hint,
                                    std::function<void()> command) {
    QToolButton* button = FKit.ToolButton(this, name, picture, hint, std::move(command));
    AddToToolBar1(button, 16);
    return button;
}

QToolButton* TItemFrame::ToolToggle(const char* name, TPicture9 picture, TSetting<bool> setting) {
    QToolButton* button = FKit.ToolToggle(this, name, picture, std::move(setting));
    AddToToolBar1(button, 16);
    return button;
}

void TItemFrame::ToolSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->resize(8, 15);
    AddToToolBar1(line, 8);
}

QLabel* TItemFrame::Caption(const char* name, const QString& text, int left, int top, QWidget* buddy) {
    QLabel* label = NewCaption(this, name, text, buddy);
    const QSize size = label->sizeHint();
    return Place(label, TRect{left, top, size.width(), size.height()}, akLeft | akTop);
}

QLabel* TItemFrame::PlaceAfterCaption(const char* name, const QString& text, QWidget* control, TRect row,
                                      TAnchors anchors) {
    QLabel* label = NewCaption(this, name, text, control);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int captionWidth = label->sizeHint().width();
    Place(label, TRect{row.Left, row.Top, captionWidth, row.Height}, akLeft | akTop);
    // With a row at 8, 200 wide, and a caption of 50, the control starts at 64 and has 144 pixels
    // left: one asking for 180 gets 144, one asking for 90 gets 90.
    const int controlLeft = row.Left + captionWidth + CaptionGap;
    const int controlWidth = std::min(control->sizeHint().width(), row.Left + row.Width - controlLeft);
    Place(control, TRect{controlLeft, row.Top, controlWidth, row.Height}, anchors);
    return label;
}

void TItemFrame::PlaceControl(QWidget* control, TRect designed, TAnchors anchors) {
    // The designed rectangle is kept so that each later layout can work out the place afresh.
    FPlaced.push_back(TPlaced{control, designed, anchors});
    const TRect r = AnchoredRect(designed, anchors, FDesignWidth, FDesignHeight, width(), height());
    control->setGeometry(r.Left, r.Top, r.Width, r.Height);
}

// The frame is resized before its contents are laid out, because FitCaptionWhole measures against
// the frame's own width and height.
void TItemFrame::ApplyBounds() {
    setGeometry(FItem.Left(), FItem.Top(), FItem.Width(), FItem.Height());
    LayoutControls();
}

// A drag moves a frame at every step of the mouse: the controls are laid out again only when
// its size changed.
void TItemFrame::FollowBounds() {
    if (size() == QSize(FItem.Width(), FItem.Height()))
        move(FItem.Left(), FItem.Top());
    else
        ApplyBounds();
}

void TItemFrame::LayoutControls() {
    const int w = FItem.Width();
    const int h = FItem.Height();
    FTitle->setGeometry(0, 0, w, TitleHeight);
    // Buttons sit against the right edge: three of them in a width of 120 go to 72, 88 and 104.
    // The count is cast to int first, so a very narrow item gives a negative position instead of
    // an unsigned wrap.
    for (size_t i = 0; i < FToolBar2.size(); ++i)
        FToolBar2[i]->move(w - static_cast<int>(FToolBar2.size() - i) * 16, ToolBarTop);
    FGrip->move(w - 16, h - 16);
    FGrip->raise();
    FEdge->setGeometry(0, 0, w, h);
    // Raised after the grip, so the edge is stacked above it.
    FEdge->raise();
    for (const TPlaced& placed : FPlaced) {
        const TRect r = AnchoredRect(placed.Designed, placed.Anchors, FDesignWidth, FDesignHeight, w, h);
        placed.Control->setGeometry(r.Left, r.Top, r.Width, r.Height);
    }
    for (const auto& [port, widget] : FPorts) {
        const TRect r = PortRect(*port);
        widget->setGeometry(r.Left, r.Top, r.Width, r.Height);
    }
    for (const TKeptWhole& kept : FKeptWhole)
        FitCaptionWhole(kept);
}

// Both widgets must have been placed already, since the fit is made at once from their current
// geometry.
void TItemFrame::KeepCaptionWhole(QWidget* control, QWidget* above) {
    FKeptWhole.push_back({control, above});
    FitCaptionWhole(FKeptWhole.back());
}

// Example: in a frame of 120 by 90 with a grip of 16 by 16, a control at 8, 70, 80 wide and 17
// high, wants 108. It may take up to 111, gets 108 and now meets the grip, whose top is 74. Its
// bottom moves to 73 and its top to 57, and the control above is cut to end at 55, leaving one row
// clear. The next layout restores both anchored places before fitting again.
void TItemFrame::FitCaptionWhole(const TKeptWhole& kept) {
    const int wanted = kept.Control->sizeHint().width();
    QRect place = kept.Control->geometry();
    if (place.width() >= wanted) return;
    // One pixel of the frame's edge stays clear on the right.
    place.setWidth(std::min(wanted, width() - 1 - place.left()));
    const QRect grip(width() - FGrip->width(), height() - FGrip->height(), FGrip->width(), FGrip->height());
    if (FItem.ShowResizeGrip && place.intersects(grip)) {
        place.moveBottom(grip.top() - 1);
        QRect above = kept.Above->geometry();
        if (above.bottom() >= place.top() - 1) {
            above.setBottom(place.top() - 2);
            kept.Above->setGeometry(above);
        }
    }
    kept.Control->setGeometry(place);
}

QPoint TItemFrame::PortCentre(const TLinkPoint& port) const {
    auto found = FPortReference.find(&port);
    return ItemPortCentre(FItem, port,
                          found != FPortReference.end() ? found->second : QSize(FDesignWidth, FDesignHeight));
}

TLinkPointWidget* TItemFrame::PortWidget(const TLinkPoint& port) const {
    auto found = FPorts.find(&port);
    return found == FPorts.end() ? nullptr : found->second;
}

const QString& TItemFrame::TitleText() const {
    return FTitle->Text;
}

void TItemFrame::ModelChanged(TItemAspects aspects) {
    if (aspects & iaPorts) {
        // When the same change also resized the item, the frame still has its old size here, so
        // FollowBounds below lays everything out again at the new one.
        BuildPorts();
        LayoutControls();
    }
    if (aspects & iaBounds) FollowBounds();
    // Ports and bounds are dealt with by now, so a mere move ends here without a refresh.
    aspects &= iaCaption | iaSettings | iaContent;
    if (!aspects) return;
    FDirty |= aspects;
    if (FItem.Structure() && FItem.Structure()->Engine().Running)
        FWorkspace.ScheduleRefresh();
    else
        Refresh();
}

void TItemFrame::Refresh() {
    // The flags are taken and cleared before anything is shown, so a change announced during the
    // refresh is marked anew and not wiped at the end.
    const TItemAspects dirty = FDirty;
    FDirty = 0;
    if (dirty & iaCaption) {
        FTitle->Text = ToQ(FItem.Caption());
        // The error the title may be too short to show in full.
        FTitle->setToolTip(ToQ(FItem.ItemError()));
        FTitle->update();
    }
    if (dirty & (iaSettings | iaContent)) {
        FKit.ShowAll();
        ShowModel();
    }
}

// Qt passes a key that a child ignores on to its parent. The focus test comes first, so such a
// leftover key is never offered to the workspace as an item command.
void TItemFrame::keyPressEvent(QKeyEvent* event) {
    // A key a control of the panel did not take comes here too; it is not the workspace's.
    if (!hasFocus() || !FWorkspace.ItemKeyPressed(event)) QFrame::keyPressEvent(event);
}

void TItemFrame::UpdatePorts() {
    for (const auto& entry : FPorts)
        entry.second->update();
}

QColor TItemFrame::TitleBackground() const {
    return FTitle->palette().color(QPalette::Window);
}

// isAncestorOf does not count the widget itself, hence the separate comparison; there may also be
// no focus widget at all.
bool TItemFrame::HasFocusWithin() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

// Focus takes precedence over selection, so an item with both gets the full highlight.
void TItemFrame::UpdateTitleColours() {
    QPalette colours = FTitle->palette();
    const QPalette& base = palette();
    QColor background, text;
    if (HasFocusWithin()) {
        background = base.color(QPalette::Active, QPalette::Highlight);
        text = base.color(QPalette::Active, QPalette::HighlightedText);
    } else if (FWorkspace.IsSelected(&FItem)) {
        background = SelectedTitleColour(base);
        text = base.color(QPalette::Active, QPalette::WindowText);
    } else {
        background = base.color(QPalette::Mid);
        text = base.color(QPalette::WindowText);
    }
    // Selecting one item recolours every title; most keep their colours.
    if (colours.color(QPalette::Window) == background && colours.color(QPalette::WindowText) == text) return;
    // Both groups get the same colours, so the title looks alike whether or not its window is
    // active.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, background);
        colours.setColor(group, QPalette::WindowText, text);
    }
    FTitle->setPalette(colours);
}
