#pragma once

#include <QPoint>
#include <QWidget>

class TLinkPoint;
class TWorkspace;

// The widget of one port: its caption centred on the link's colour (button face when unlinked).
// Dragging it onto another port links the two; onto itself, it unlinks.
class TLinkPointWidget : public QWidget {
public:
    TLinkPointWidget(TLinkPoint& port, TWorkspace& workspace, QWidget* parent);
    TLinkPoint& Port() const { return FPort; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TLinkPoint& FPort;
    TWorkspace& FWorkspace;
    QPoint FPressPos;
    bool FPressed = false;
    bool FDragging = false;
};

// A model colour (0x00BBGGRR) as Qt's.
QColor ToQColor(unsigned color);
