#pragma once

#include <QWidget>

class TItemFrame;

// The resize grip in an item's bottom-right corner: three diagonal ridges; dragging it resizes
// the item within its limits.
class TResizeGrip : public QWidget {
    Q_OBJECT
public:
    explicit TResizeGrip(TItemFrame& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TItemFrame& FFrame;
};
