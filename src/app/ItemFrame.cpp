#include "ItemFrame.h"

#include "Icons.h"
#include "ItemTitle.h"
#include "LinkPointWidget.h"
#include "QtText.h"
#include "ResizeGrip.h"
#include "Workspace.h"
#include "framework/BaseItem.h"
#include "framework/Structure.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

namespace {

QToolButton* MakeToolButton(QWidget* parent, int picture, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setIcon(Picture9(picture));
    button->setIconSize(QSize(9, 9));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->resize(16, 15);
    return button;
}

} // namespace

TItemFrame::TItemFrame(TBaseItem& item, TWorkspace& workspace)
    : QFrame(workspace.Canvas()), FItem(item), FWorkspace(workspace), FDesignWidth(item.Width()),
      FDesignHeight(item.Height()), FTitle(new TItemTitle(*this)), FGrip(new TResizeGrip(*this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::ClickFocus);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    BuildToolBar2();
    BuildPorts();
    FGrip->setVisible(item.ShowResizeGrip);
    item.OnChange = [this] { ModelChanged(); };
    item.OnBoundsChange = [this] {
        ApplyBounds();
        FWorkspace.ItemBoundsChanged(*this);
    };
    item.OnPortsChange = [this] {
        BuildPorts();
        LayoutControls();
    };
    ApplyBounds();
}

TItemFrame::~TItemFrame() {
    FItem.OnChange = nullptr;
    FItem.OnBoundsChange = nullptr;
    FItem.OnPortsChange = nullptr;
}

void TItemFrame::BuildToolBar2() {
    // Left to right: send to back, bring to front, close.
    FToolBar2.push_back(MakeToolButton(this, 2, QStringLiteral("Bring other items in front of this item")));
    FToolBar2.push_back(MakeToolButton(this, 1, QStringLiteral("Bring item in front of other items")));
    FToolBar2.push_back(MakeToolButton(this, 0, QStringLiteral("Close this item")));
    connect(FToolBar2[0], &QToolButton::clicked, this, [this] { FWorkspace.SendToBack(*this); });
    connect(FToolBar2[1], &QToolButton::clicked, this, [this] { FWorkspace.BringToFront(*this); });
    connect(FToolBar2[2], &QToolButton::clicked, this, [this] { CloseClick(); });
}

void TItemFrame::BuildPorts() {
    for (auto& entry : FPorts)
        delete entry.second;
    FPorts.clear();
    std::map<const TLinkPoint*, QSize> references;
    for (const auto& port : FItem.Ports()) {
        auto* widget = new TLinkPointWidget(*port, FWorkspace, this);
        widget->show();
        FPorts[port.get()] = widget;
        auto known = FPortReference.find(port.get());
        references[port.get()] =
            known != FPortReference.end() ? known->second : QSize(FItem.Width(), FItem.Height());
    }
    FPortReference = references;
}

TRect TItemFrame::PortRect(const TLinkPoint& port) const {
    auto found = FPortReference.find(&port);
    const QSize reference =
        found != FPortReference.end() ? found->second : QSize(FDesignWidth, FDesignHeight);
    return AnchoredRect(TRect{port.Left, port.Top, port.Width, port.Height}, port.Anchors, reference.width(),
                        reference.height(), FItem.Width(), FItem.Height());
}

QToolButton* TItemFrame::AddToolButton(int picture, const QString& hint, const std::function<void()>& click) {
    QToolButton* button = MakeToolButton(this, picture, hint);
    button->move(static_cast<int>(FToolBar1.size()) * 16, ToolBarTop);
    connect(button, &QToolButton::clicked, this, [this, click] { Guarded(click); });
    FToolBar1.push_back(button);
    return button;
}

void TItemFrame::Place(QWidget* control, TRect designed, TAnchors anchors) {
    FPlaced.push_back(TPlaced{control, designed, anchors});
    const TRect r = AnchoredRect(designed, anchors, FDesignWidth, FDesignHeight, width(), height());
    control->setGeometry(r.Left, r.Top, r.Width, r.Height);
}

void TItemFrame::ApplyBounds() {
    setGeometry(FItem.Left(), FItem.Top(), FItem.Width(), FItem.Height());
    LayoutControls();
}

void TItemFrame::LayoutControls() {
    const int w = FItem.Width();
    const int h = FItem.Height();
    FTitle->setGeometry(0, 0, w, TitleHeight);
    for (size_t i = 0; i < FToolBar2.size(); ++i)
        FToolBar2[i]->move(w - static_cast<int>(FToolBar2.size() - i) * 16, ToolBarTop);
    FGrip->move(w - 16, h - 16);
    FGrip->raise();
    for (const TPlaced& placed : FPlaced) {
        const TRect r = AnchoredRect(placed.Designed, placed.Anchors, FDesignWidth, FDesignHeight, w, h);
        placed.Control->setGeometry(r.Left, r.Top, r.Width, r.Height);
    }
    for (const auto& [port, widget] : FPorts) {
        const TRect r = PortRect(*port);
        widget->setGeometry(r.Left, r.Top, r.Width, r.Height);
    }
}

QPoint TItemFrame::PortCentre(const TLinkPoint& port) const {
    const TRect r = PortRect(port);
    return QPoint(FItem.Left() + r.Left + r.Width / 2, FItem.Top() + r.Top + r.Height / 2);
}

TLinkPointWidget* TItemFrame::PortWidget(const TLinkPoint& port) const {
    auto found = FPorts.find(&port);
    return found == FPorts.end() ? nullptr : found->second;
}

const QString& TItemFrame::TitleText() const {
    return FTitle->Text;
}

void TItemFrame::ModelChanged() {
    if (!FItem.Structure() || !FItem.Structure()->Running) {
        Refresh();
        return;
    }
    if (FDirty) return;
    FDirty = true;
    FWorkspace.ScheduleRefresh();
}

void TItemFrame::Refresh() {
    FDirty = false;
    FRefreshing = true;
    FTitle->Text = ToQ(FItem.Caption());
    FTitle->update();
    for (const auto& entry : FPorts)
        entry.second->update();
    RefreshControls();
    FRefreshing = false;
}

QColor TItemFrame::TitleBackground() const {
    return FTitle->palette().color(QPalette::Window);
}

bool TItemFrame::HasFocusWithin() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TItemFrame::UpdateTitleColours() {
    QPalette colours = FTitle->palette();
    const QPalette& base = palette();
    QColor background, text;
    if (HasFocusWithin()) {
        background = base.color(QPalette::Active, QPalette::Highlight);
        text = base.color(QPalette::Active, QPalette::HighlightedText);
    } else if (FWorkspace.IsSelected(&FItem)) {
        background = base.color(QPalette::Active, QPalette::Highlight).lighter(160);
        text = base.color(QPalette::Active, QPalette::WindowText);
    } else {
        background = base.color(QPalette::Mid);
        text = base.color(QPalette::WindowText);
    }
    // Selecting one item recolours every title; most keep their colours.
    if (colours.color(QPalette::Window) == background && colours.color(QPalette::WindowText) == text) return;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, background);
        colours.setColor(group, QPalette::WindowText, text);
    }
    FTitle->setPalette(colours);
}

void TItemFrame::TitlePressed(QMouseEvent* event) {
    FItem.TitleDragged = false;
    FWorkspace.BeginItemMove(*this, event->globalPosition().toPoint());
}

void TItemFrame::TitleMoved(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        if (FWorkspace.IsSelected(&FItem))
            FItem.TitleDragged = true;
        else
            FWorkspace.SelectItem(&FItem, event->modifiers() & Qt::ControlModifier);
    }
    FWorkspace.MoveSelectedItems(*this, event->globalPosition().toPoint(), event->buttons());
}

void TItemFrame::TitleReleased(QMouseEvent* event) {
    if (!FItem.TitleDragged) {
        const bool add = event->modifiers() & Qt::ControlModifier;
        FWorkspace.SelectItem(&FItem, add);
        // A plain click also moves the keyboard focus here, so the focused title is the clicked one.
        if (!add) setFocus(Qt::MouseFocusReason);
    }
    FWorkspace.EndItemMove();
}

void TItemFrame::CloseClick() {
    FWorkspace.CloseItem(FItem);
}

void TItemFrame::Guarded(const std::function<void()>& command) {
    FWorkspace.Guarded(command);
}
