#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;
class TStructure;

// How the whole workspace maps onto the overview: scaled to fit the target, aspect kept,
// centred in it.
class TOverviewMap {
public:
    TOverviewMap(QSize extent, QRect target);
    QPointF ToOverview(QPointF workspacePos) const { return FOffset + workspacePos * FScale; }
    QRectF ToOverview(const QRect& workspaceRect) const;
    QPoint ToWorkspace(QPointF overviewPos) const;
    double Scale() const { return FScale; }
    // Where the whole workspace lies in the overview.
    QRectF Area() const { return ToOverview(QRect(QPoint(), FExtent)); }

private:
    QSize FExtent;
    double FScale = 1;
    QPointF FOffset;
};

struct TOverviewColours {
    QColor Background; // the workspace's
    QColor Item;       // an unselected title's
    QColor Selected;   // a selected title's
    QColor Visible;    // the frame of the part in view
};

// Draws the structure from its model alone, over the workspace's background: every item a box
// (at least a pixel), over them every link as the line the workspace draws for it, in its colour,
// and the visible part (workspace coordinates) as a frame. The boxes of one colour go in one
// call, as do the lines of one colour: ten thousand items take a few calls, not ten thousand.
void PaintOverview(QPainter& painter, const TStructure& structure, const TOverviewMap& map,
                   const QRect& visible, const TOverviewColours& colours);
