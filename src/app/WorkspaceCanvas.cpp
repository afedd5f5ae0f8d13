#include "WorkspaceCanvas.h"

#include "Gestures.h"
#include "Workspace.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

void TWorkspaceCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    FWorkspace.PaintCanvas(p, event->rect());
}

void TWorkspaceCanvas::mousePressEvent(QMouseEvent* event) {
    FWorkspace.CanvasPressed(event);
}

void TWorkspaceCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (TGesture* gesture = FWorkspace.Gesture()) gesture->Moved(*event);
}

void TWorkspaceCanvas::mouseReleaseEvent(QMouseEvent* event) {
    FWorkspace.FinishGesture(*event);
}

void TWorkspaceCanvas::keyPressEvent(QKeyEvent* event) {
    // Keys that the items' panels did not take come here too; only the workspace's own count.
    if (!hasFocus() || !FWorkspace.ItemKeyPressed(event)) QWidget::keyPressEvent(event);
}
