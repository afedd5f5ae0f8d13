#pragma once

#include <QString>
#include <QWidget>

class TItemFrame;

// The title bar of an item: its caption, bold, elided when the item is too narrow for it. A press
// gives it the focus and starts a move of the selection.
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
    TItemFrame& FFrame;
};
