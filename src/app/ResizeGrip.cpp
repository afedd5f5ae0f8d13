/*
 * Draws a corner grip and turns mouse events on it into a resize gesture. A left press starts the
 * gesture in the workspace, which then receives the moves and the release.
 */
#include "ResizeGrip.h"

#include "Gestures.h"
#include "ItemFrame.h"
#include "Workspace.h"

#include <QMouseEvent>
#include <QPainter>

TResizeGrip::TResizeGrip(TItemFrame& frame) : QWidget(&frame), FFrame(frame) {
    setCursor(Qt::SizeFDiagCursor);
    resize(16, 16);
}

void TResizeGrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < 3; ++i) {
        // d is 4, 8, 12. For 4, the light line runs from (11, 15) to (15, 11) and the dark one
        // beside it from (12, 15) to (15, 12).
        const int d = 4 + 4 * i;
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(15 - d, 15, 15, 15 - d);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(16 - d, 15, 15, 16 - d);
    }
}

void TResizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FFrame.Workspace().StartGesture(std::make_unique<TResizeGesture>(FFrame.Workspace(), FFrame, *event));
}

void TResizeGrip::mouseMoveEvent(QMouseEvent* event) {
    FFrame.Workspace().MoveGesture(*event);
}

void TResizeGrip::mouseReleaseEvent(QMouseEvent* event) {
    FFrame.Workspace().FinishGesture(*event);
}
