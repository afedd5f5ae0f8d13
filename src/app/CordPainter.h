#pragma once

#include "LinkCord.h"

#include <QColor>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class QWidget;

// Paints the workspace under the items: its colour and the cords in the order they were made, so
// a newer cord lies over an older one where they cross.
class TCordPainter {
public:
    void Paint(QPainter& painter, const QRect& area,
               const std::vector<std::unique_ptr<TLinkCord>>& cords) const;
    QColor Background = QColor(58, 110, 165); // the desktop background colour
    bool Running = false;                     // during a run no cord is dashed yet
};
