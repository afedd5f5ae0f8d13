#include "LinkPointWidget.h"

#include "QtText.h"
#include "Workspace.h"
#include "framework/LinkPoint.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

QColor ToQColor(unsigned color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TLinkPointWidget::TLinkPointWidget(TLinkPoint& port, TWorkspace& workspace, QWidget* parent)
    : QWidget(parent), FPort(port), FWorkspace(workspace) {
    setCursor(Qt::PointingHandCursor);
}

void TLinkPointWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = FPort.IsLinked() ? ToQColor(FPort.Color()) : palette().color(QPalette::Button);
    p.fillRect(rect(), face);
    // A lowered bevel, as a port is pressed into its panel.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The caption stays readable on dark link colours (blue, maroon, navy...).
    const int luminance = (299 * face.red() + 587 * face.green() + 114 * face.blue()) / 1000;
    p.setPen(luminance < 110 ? Qt::white : Qt::black);
    p.drawText(rect(), Qt::AlignCenter, ToQ(FPort.Caption));
}

void TLinkPointWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FPressed = true;
    FDragging = false;
    FPressPos = event->position().toPoint();
}

void TLinkPointWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!FPressed) return;
    if (!FDragging &&
        (event->position().toPoint() - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    FDragging = true;
    const bool accepted = FWorkspace.PortDragMove(*this, event->globalPosition().toPoint());
    setCursor(accepted ? Qt::DragLinkCursor : Qt::ForbiddenCursor);
}

void TLinkPointWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed) return;
    FPressed = false;
    setCursor(Qt::PointingHandCursor);
    if (!FDragging) return;
    FDragging = false;
    FWorkspace.PortDrop(*this, event->globalPosition().toPoint());
}
