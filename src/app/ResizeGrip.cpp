#include "ResizeGrip.h"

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
        const int d = 4 + 4 * i;
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(15 - d, 15, 15, 15 - d);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(16 - d, 15, 15, 16 - d);
    }
}

void TResizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FFrame.Workspace().BeginItemResize(FFrame, event->globalPosition().toPoint());
}

void TResizeGrip::mouseMoveEvent(QMouseEvent* event) {
    FFrame.Workspace().ResizeItem(FFrame, event->globalPosition().toPoint(), event->buttons());
}

void TResizeGrip::mouseReleaseEvent(QMouseEvent*) {
    FFrame.Workspace().EndItemResize();
}
