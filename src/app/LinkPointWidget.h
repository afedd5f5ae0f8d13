#pragma once

#include <QString>
#include <QWidget>

#include <string>

class TItemFrame;
class QPainter;
class TLinkPoint;

// The widget of one port: its caption centred on the link's colour (button face when unlinked).
// Dragging it onto another port links the two; onto itself, it unlinks. It takes the focus, and
// links by the keyboard as well (see TKeyboardLink).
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
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // How the port stands in a link being chosen by the keyboard.
    void PaintChoosing(QPainter& painter);

    TLinkPoint& FPort;
    TItemFrame& FFrame;
};

// What a port is for, as its tool tip says: its caption, or for a port without one, its side.
std::string PortRole(const TLinkPoint& port);
// A port as a screen reader names it: its item's title, its role and the item's number, as in
// "Replace input, item 3".
QString PortAccessibleName(const TLinkPoint& port);
// A model colour (0x00BBGGRR) as Qt's.
QColor ToQColor(unsigned color);
