#include "ItemTitle.h"

#include "ItemFrame.h"

#include <QPainter>

TItemTitle::TItemTitle(TItemFrame& frame) : QWidget(&frame), FFrame(frame) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Own roles: a child would take the frame's button face otherwise.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
}

void TItemTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = rect().adjusted(1, 0, -2, 0);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(Text, Qt::ElideRight, r.width()));
}

void TItemTitle::mousePressEvent(QMouseEvent* event) {
    FFrame.TitlePressed(event);
}

void TItemTitle::mouseMoveEvent(QMouseEvent* event) {
    FFrame.TitleMoved(event);
}

void TItemTitle::mouseReleaseEvent(QMouseEvent* event) {
    FFrame.TitleReleased(event);
}
