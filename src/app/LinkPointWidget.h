#pragma once

#include <QWidget>

#include <string>

class TItemFrame;
class TLinkPoint;

// The widget of one port: its caption centred on the link's colour (button face when unlinked).
// Dragging it onto another port links the two; onto itself, it unlinks.
class TLinkPointWidget : public QWidget {
    Q_OBJECT
public:
    TLinkPointWidget(TLinkPoint& port, TItemFrame& frame);
    TLinkPoint& Port() const { return FPort; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TLinkPoint& FPort;
    TItemFrame& FFrame;
};

// What a port is for, as its tool tip says: its caption, or for a port without one, its side.
std::string PortRole(const TLinkPoint& port);
// A model colour (0x00BBGGRR) as Qt's.
QColor ToQColor(unsigned color);
