#pragma once

#include <QString>
#include <QWidget>

class TItemFrame;

// The title bar of an item: its caption, bold, elided when the item is too narrow for it. A press
// gives it the focus and starts a move of the selection; a right click opens the item's menu.
class TItemTitle : public QWidget {
    Q_OBJECT
public:
    explicit TItemTitle(TItemFrame& frame);
    QString Text;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Selects the item, unless it is selected already, and asks for its menu.
    void OpenItemMenu(const QMouseEvent& event);

    TItemFrame& FFrame;
};
