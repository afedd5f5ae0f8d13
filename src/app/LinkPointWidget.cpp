#include "LinkPointWidget.h"

#include "Gestures.h"
#include "ItemFrame.h"
#include "QtText.h"
#include "Workspace.h"
#include "framework/LinkPoint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

std::string PortRole(const TLinkPoint& port) {
    if (!port.Caption.empty()) return port.Caption;
    switch (port.LinkPointType) {
    case TLinkPointType::lptInput:
    case TLinkPointType::lptInputMultiple: return "input";
    case TLinkPointType::lptOutput:
    case TLinkPointType::lptOutputMultiple: return "output";
    case TLinkPointType::lptInputOutput: return "input or output";
    case TLinkPointType::lptUnknown: break;
    }
    return "port";
}

QColor ToQColor(unsigned color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TLinkPointWidget::TLinkPointWidget(TLinkPoint& port, TItemFrame& frame)
    : QWidget(&frame), FPort(port), FFrame(frame) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(ToQ(PortRole(port)));
    setAccessibleName(toolTip());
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
    if (event->button() == Qt::LeftButton)
        FFrame.Workspace().StartGesture(
            std::make_unique<TPortDragGesture>(FFrame.Workspace(), *this, *event));
}

void TLinkPointWidget::mouseMoveEvent(QMouseEvent* event) {
    FFrame.Workspace().MoveGesture(*event);
}

void TLinkPointWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FFrame.Workspace().FinishGesture(*event);
}
