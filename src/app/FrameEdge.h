#pragma once

#include <QWidget>

// The edge of an item's panel: a thin dark line round it, drawn over the panel's own controls,
// so that overlapping items can be told apart. The mouse passes through it.
class TFrameEdge : public QWidget {
    Q_OBJECT
public:
    explicit TFrameEdge(QWidget* frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};
