/*
 * Passes the canvas's painting, mouse and key events on to the workspace, which holds the cords
 * and the current gesture; only cord tooltips are handled here.
 */
#include "WorkspaceCanvas.h"

#include "Gestures.h"
#include "LinkCord.h"
#include "QtText.h"
#include "RecordText.h"
#include "Workspace.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

bool TWorkspaceCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The position needs no scroll offset, since canvas coordinates are workspace coordinates.
    const TLinkCord* cord = FWorkspace.CordAt(help->pos());
    const TLinkRecord* record = cord ? cord->Record() : nullptr;
    if (record) {
        QToolTip::showText(help->globalPos(), ToQ(RecordText(*record)), this);
    } else {
        QToolTip::hideText();
        // Ignored although true is returned, so Qt goes on to offer the tooltip event to the
        // parent widget.
        event->ignore();
    }
    return true;
}

void TWorkspaceCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    FWorkspace.PaintCanvas(p, event->rect());
}

void TWorkspaceCanvas::mousePressEvent(QMouseEvent* event) {
    FWorkspace.CanvasPressed(event);
}

void TWorkspaceCanvas::mouseMoveEvent(QMouseEvent* event) {
    FWorkspace.MoveGesture(*event);
}

void TWorkspaceCanvas::mouseReleaseEvent(QMouseEvent* event) {
    FWorkspace.FinishGesture(*event);
}

// A key that ItemKeyPressed turns down goes to QWidget, which leaves it for the parent.
void TWorkspaceCanvas::keyPressEvent(QKeyEvent* event) {
    // Keys that the items' panels did not take come here too; only the workspace's own count.
    if (!hasFocus() || !FWorkspace.ItemKeyPressed(event)) QWidget::keyPressEvent(event);
}
