/*
 * Draws a one-pixel outline just inside the widget's bounds and lets the mouse through.
 */
#include "FrameEdge.h"

#include <QPainter>

TFrameEdge::TFrameEdge(QWidget* frame) : QWidget(frame) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TFrameEdge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen reaches one pixel past the rectangle's width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
