/*
 * Shows the workspace in miniature and turns clicks in it into scrolling. Changes of the structure
 * pass through ScheduleRepaint and its timer, while scroll bar signals and viewport resizes call
 * update() directly. Both end in paintEvent, which reads the current state afresh. Painting and
 * CentreOn use the same Map(), so a click leads to the spot drawn under it.
 */
#include "Overview.h"

#include "ItemFrame.h"
#include "OverviewPainter.h"
#include "Workspace.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

TOverview::TOverview(TStructure& structure, TWorkspace& workspace, QWidget* parent)
    : QWidget(parent), FStructure(structure), FWorkspace(workspace) {
    setObjectName(QStringLiteral("Overview"));
    setAccessibleName(QStringLiteral("Overview of the workspace"));
    setToolTip(QStringLiteral("Click or drag to bring that part of the workspace into view"));
    setMinimumSize(80, 60);
    setCursor(Qt::PointingHandCursor);
    FRepaintTimer.setSingleShot(true);
    FRepaintTimer.setInterval(50);
    connect(&FRepaintTimer, &QTimer::timeout, this, [this] { update(); });
    for (QScrollBar* bar : {workspace.horizontalScrollBar(), workspace.verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
        connect(bar, &QScrollBar::rangeChanged, this, [this] { update(); });
    }
    workspace.viewport()->installEventFilter(this);
    FStructure.AddObserver(this);
}

TOverview::~TOverview() {
    FStructure.RemoveObserver(this);
}

void TOverview::ItemChanged(TBaseItem&, TItemAspects aspects) {
    // Texts and a run's figures change nothing drawn here.
    if (aspects & (iaBounds | iaPorts)) ScheduleRepaint();
}

void TOverview::ScheduleRepaint() {
    // A running timer is not started again, which would put the repaint off with each change:
    // changes at 0, 20 and 40 ms give one repaint at about 50 ms.
    if (isVisible() && !FRepaintTimer.isActive()) FRepaintTimer.start();
}

TOverviewMap TOverview::Map() const {
    // Keeps a margin of two pixels: a widget of 240 by 170 leaves 236 by 166.
    return TOverviewMap(FWorkspace.Canvas()->size(), rect().adjusted(2, 2, -2, -2));
}

void TOverview::paintEvent(QPaintEvent*) {
    // This paint already shows the pending changes, so the one still due is dropped.
    FRepaintTimer.stop();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect visible(FWorkspace.ScrollPos(), FWorkspace.viewport()->size());
    const TOverviewColours colours{FWorkspace.Background(), palette().color(QPalette::Mid),
                                   SelectedTitleColour(palette()), Qt::white};
    PaintOverview(painter, FStructure, Map(), visible, colours);
}

void TOverview::CentreOn(QPointF overviewPos) {
    const QSize view = FWorkspace.viewport()->size();
    // The scroll position is the view's top left corner, hence half a view is taken off: centring
    // (1000, 700) in a view of 800 by 600 asks for (600, 400).
    FWorkspace.SetScrollPos(Map().ToWorkspace(overviewPos) - QPoint(view.width() / 2, view.height() / 2));
}

void TOverview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) CentreOn(event->position());
}

void TOverview::mouseMoveEvent(QMouseEvent* event) {
    // In a move event button() is always NoButton; the buttons held down are in buttons().
    if (event->buttons() & Qt::LeftButton) CentreOn(event->position());
}

bool TOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWorkspace.viewport() && event->type() == QEvent::Resize) update();
    return QWidget::eventFilter(watched, event);
}

TOverviewDock::TOverviewDock(TStructure& structure, TWorkspace& workspace, QWidget* parent)
    : QDockWidget(QStringLiteral("Overview"), parent), FOverview(new TOverview(structure, workspace, this)) {
    setObjectName(QStringLiteral("dwOverview"));
    setWidget(FOverview);
    // The View menu's switch is the one way to show it.
    toggleViewAction()->setVisible(false);
}

void TOverviewDock::closeEvent(QCloseEvent* event) {
    // The base handler goes first, so a close that it refuses is not reported.
    QDockWidget::closeEvent(event);
    if (event->isAccepted() && OnClosed) OnClosed();
}
