/*
 * Draws an item's caption and turns the mouse and key events on it into calls on the workspace. A
 * press builds a TMoveGesture and hands it over; later moves and the release are passed on to the
 * workspace, so no drag state is kept here.
 */
#include "ItemTitle.h"

#include "Gestures.h"
#include "ItemFrame.h"
#include "Workspace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TItemTitle::TItemTitle(TItemFrame& frame) : QWidget(&frame), FFrame(frame) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Own roles: a child would take the frame's button face otherwise.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    // The press gives the title, not the frame, the focus: the workspace then leaves the
    // selection to the move gesture.
    setFocusPolicy(Qt::ClickFocus);
}

void TItemTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // The text is elided to the width it is drawn in: a title 100 pixels wide leaves 97 for it.
    const QRect r = rect().adjusted(1, 0, -2, 0);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(Text, Qt::ElideRight, r.width()));
}

void TItemTitle::mousePressEvent(QMouseEvent* event) {
    // Only the right button alone, without modifiers, opens the menu; with Shift held it starts a
    // move gesture as other presses do.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
        event->modifiers() == Qt::NoModifier) {
        OpenItemMenu(*event);
        return;
    }
    FFrame.Workspace().StartGesture(std::make_unique<TMoveGesture>(FFrame.Workspace(), FFrame, *event));
}

void TItemTitle::OpenItemMenu(const QMouseEvent& event) {
    TWorkspace& space = FFrame.Workspace();
    // The selection is settled before the signal goes out, so a directly connected slot already
    // finds the item selected.
    if (!space.IsSelected(&FFrame.Item())) space.SelectItem(&FFrame.Item(), false);
    Q_EMIT space.ItemPopupRequested(&FFrame.Item(), event.globalPosition().toPoint());
}

void TItemTitle::mouseMoveEvent(QMouseEvent* event) {
    FFrame.Workspace().MoveGesture(*event);
}

void TItemTitle::mouseReleaseEvent(QMouseEvent* event) {
    FFrame.Workspace().FinishGesture(*event);
}

void TItemTitle::keyPressEvent(QKeyEvent* event) {
    // A key the workspace does not take goes to QWidget, which ignores it, so it passes on to the
    // frame.
    if (!hasFocus() || !FFrame.Workspace().ItemKeyPressed(event)) QWidget::keyPressEvent(event);
}
