/*
 * Draws one port, feeds its mouse and key input to the workspace's link gestures and names it for
 * screen readers. A left press starts a TPortDragGesture; keys and Tab are offered to the keyboard
 * link first and fall back to QWidget. The workspace's current gesture is shared state: painting
 * reads it to choose the port's frame, so a change of the chosen port has to repaint the widgets
 * concerned.
 */
#include "LinkPointWidget.h"

#include "Gestures.h"
#include "ItemFrame.h"
#include "KeyboardLink.h"
#include "QtText.h"
#include "Workspace.h"
#include "framework/LinkPoint.h"
#include "framework/Structure.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>

std::string PortRole(const TLinkPoint& port) {
    if (!port.Caption.empty()) return port.Caption;
    // Reached only by a port without a caption. The single and multiple types of a side read the
    // same.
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

QString PortAccessibleName(const TLinkPoint& port) {
    const TBaseItem* item = port.Owner();
    const QString title = ToQ(item->Title()).trimmed();
    const QString role = ToQ(PortRole(port));
    const TStructure* structure = item->Structure();
    // Without a structure there is no position to count, so the name ends with the role.
    if (!structure) return title + QLatin1Char(' ') + role;
    const auto& items = structure->Items;
    const auto at = std::find(items.begin(), items.end(), item);
    // Counted from 1: the item at index 2 is read out as item 3.
    return QStringLiteral("%1 %2, item %3").arg(title, role).arg(at - items.begin() + 1);
}

namespace {

// A port's name is asked for when a screen reader reads it, so it follows the item's number as
// items come and go; its description names the port it is linked to.
class TPortAccessible : public QAccessibleWidget {
public:
    explicit TPortAccessible(TLinkPointWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}
    QString text(QAccessible::Text kind) const override {
        const TLinkPoint& port = static_cast<TLinkPointWidget*>(widget())->Port();
        // Built at each request rather than stored, and so is the peer's name in the description.
        if (kind == QAccessible::Name) return PortAccessibleName(port);
        if (kind == QAccessible::Description)
            return port.Peer() ? QStringLiteral("Linked to %1").arg(PortAccessibleName(*port.Peer()))
                               : QStringLiteral("Not linked");
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* PortAccessibleFactory(const QString& className, QObject* object) {
    // Qt offers the factory other classes' names too, and null leaves those objects to other
    // factories. The string has to equal the widget's class name: if only the class were renamed,
    // ports would lose their spoken names.
    if (className == QLatin1String("TLinkPointWidget") && object && object->isWidgetType())
        return new TPortAccessible(static_cast<TLinkPointWidget*>(object));
    return nullptr;
}

void InstallPortAccessibleFactory() {
    // The initialiser runs on the first call only, so every port's constructor may call this.
    static const bool installed = [] {
        QAccessible::installFactory(PortAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

QColor ToQColor(unsigned color) {
    // Red is in the lowest byte: 0x00800000 becomes red 0, green 0, blue 128, which is navy.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TLinkPointWidget::TLinkPointWidget(TLinkPoint& port, TItemFrame& frame)
    : QWidget(&frame), FPort(port), FFrame(frame) {
    InstallPortAccessibleFactory();
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the port as well as a click, which linking by keyboard needs, as it starts from
    // the focused port.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(ToQ(PortRole(port)));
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
    // The weighted sum runs from 0 to 255. Pure blue gives 29 and pure red 76, so both get white
    // text; pure green gives 149 and gets black.
    p.setPen(luminance < 110 ? Qt::white : Qt::black);
    p.drawText(rect(), Qt::AlignCenter, ToQ(FPort.Caption));
    // Painted last, so that the frame lies over the face, the bevel and the caption.
    PaintChoosing(p);
}

// The port a keyboard link would go to has a thick frame in the highlight colour, the port it
// comes from a dashed one; a focused port otherwise a dotted one.
void TLinkPointWidget::PaintChoosing(QPainter& p) {
    // Null when there is no gesture or when it is of another kind, such as a port drag; then only
    // the focus frame can appear.
    const auto* link = dynamic_cast<const TKeyboardLink*>(FFrame.Workspace().Gesture());
    const QRect inner = rect().adjusted(1, 1, -2, -2);
    p.setBrush(Qt::NoBrush);
    // Tested before the focus, because the chosen port normally has the focus too and would
    // otherwise get the dotted frame.
    if (link && link->Chosen() == &FPort) {
        // The Active group keeps the highlight colour the same while the window is inactive.
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 3));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    } else if (link && &link->Source() == &FPort) {
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2, Qt::DashLine));
        p.drawRect(inner);
    } else if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(inner);
    }
}

void TLinkPointWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FFrame.Workspace().StartGesture(
            std::make_unique<TPortDragGesture>(FFrame.Workspace(), *this, *event));
}

void TLinkPointWidget::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves to the widget that was pressed until the release, so a drag that has
    // left this port still arrives here.
    FFrame.Workspace().MoveGesture(*event);
}

void TLinkPointWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of another button during a drag does not finish it.
    if (event->button() == Qt::LeftButton) FFrame.Workspace().FinishGesture(*event);
}

void TLinkPointWidget::keyPressEvent(QKeyEvent* event) {
    if (!KeyboardLinkKey(FFrame.Workspace(), FPort, *event)) QWidget::keyPressEvent(event);
}

bool TLinkPointWidget::focusNextPrevChild(bool next) {
    // QWidget handles Tab and Shift+Tab through this call before keyPressEvent, so a link being
    // chosen has to catch them here. Without one the focus moves on as usual.
    return KeyboardLinkTab(FFrame.Workspace(), next) || QWidget::focusNextPrevChild(next);
}

void TLinkPointWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // PaintChoosing goes by hasFocus(), so the port is repainted both when it gains the focus and
    // when it loses it.
    update();
}

void TLinkPointWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
