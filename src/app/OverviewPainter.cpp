/*
 * Draws a structure at reduced scale from the positions its items and ports hold. PaintOverview
 * lays down background, item boxes, cords and the frame of the visible part in that order, which
 * decides what covers what. One TOverviewMap places them all, and its inverse turns a point of the
 * overview back into a workspace position.
 */
#include "OverviewPainter.h"

#include "ItemFrame.h"
#include "LinkCord.h"
#include "LinkPointWidget.h"
#include "QtGeometry.h"
#include "framework/Structure.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A port's centre from the model, where a frame made for its item places it.
TPoint PortCentre(const TBaseItem& item, const TLinkPoint& port) {
    return ToTPoint(ItemPortCentre(item, port, QSize(item.DesignWidth(), item.DesignHeight())));
}

// Keeps tiny items visible: a width of 0.4 becomes 1, with the top left corner unmoved.
QRectF AtLeastAPixel(QRectF r) {
    r.setWidth(std::max(1.0, r.width()));
    r.setHeight(std::max(1.0, r.height()));
    return r;
}

void PaintItems(QPainter& painter, const TStructure& structure, const TOverviewMap& map,
                const TOverviewColours& colours) {
    // A set, so that the test for each item does not search the whole selection.
    const std::unordered_set<const TBaseItem*> chosen(structure.Selection().begin(),
                                                      structure.Selection().end());
    std::vector<QRectF> plain, selected;
    plain.reserve(structure.Items.size());
    for (const TBaseItem* item : structure.Items) {
        const QRect bounds(item->Left(), item->Top(), item->Width(), item->Height());
        (chosen.count(item) ? selected : plain).push_back(AtLeastAPixel(map.ToOverview(bounds)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.Item);
    painter.drawRects(plain.data(), int(plain.size()));
    painter.setBrush(colours.Selected);
    painter.drawRects(selected.data(), int(selected.size()));
}

void PaintCords(QPainter& painter, const TStructure& structure, const TOverviewMap& map) {
    std::unordered_map<TColor, std::vector<QLineF>> lines;
    for (const TBaseItem* item : structure.Items)
        for (const auto& port : item->Ports()) {
            // Both ends of a link are met in this loop. An input side leaves the link to its
            // output-side peer; if neither end is an output side, the port at the lower address
            // draws it.
            const TLinkPoint* peer = port->Peer();
            // Each link once, from its output side (or, between two two-way ports, either).
            if (!peer || (!port->IsOutputSide() && (peer->IsOutputSide() || port.get() > peer))) continue;
            // The line the workspace draws: it hangs below its ports.
            TLinkCord cord;
            cord.SetEnds(PortCentre(*item, *port), PortCentre(*peer->Owner(), *peer));
            const std::array<TPoint, 4> points = cord.Points();
            std::vector<QLineF>& batch = lines[port->Color()];
            auto at = [&map, &points](size_t i) { return map.ToOverview(QPointF(points[i].X, points[i].Y)); };
            // A hang of less than two pixels does not show: one straight line is drawn for it.
            if (cord.BoxHeight * map.Scale() < 2) {
                // At a scale of 0.05, a cord box 30 high comes to 1.5 pixels and ends here; one 60
                // high comes to 3 and gets its full shape.
                batch.emplace_back(at(0), at(points.size() - 1));
                continue;
            }
            // Four points give three segments.
            for (size_t i = 0; i + 1 < points.size(); ++i)
                batch.emplace_back(at(i), at(i + 1));
        }
    painter.setBrush(Qt::NoBrush);
    // The map has no fixed order, so which colour lies on top where cords cross is left open.
    for (const auto& [color, batch] : lines) {
        painter.setPen(QPen(ToQColor(color), 1));
        painter.drawLines(batch.data(), int(batch.size()));
    }
}

} // namespace

TOverviewMap::TOverviewMap(QSize extent, QRect target) : FExtent(extent) {
    // At least 1, so an empty workspace does not divide by zero.
    const double width = std::max(1, extent.width());
    const double height = std::max(1, extent.height());
    // The tighter direction sets the scale and the other is centred. An extent of 2000 by 1000 in
    // a target of 236 by 166 gives min(0.118, 0.166) = 0.118; the picture is 118 high, with 24
    // pixels free above and below.
    FScale = std::min(target.width() / width, target.height() / height);
    FOffset = QPointF(target.left() + (target.width() - width * FScale) / 2,
                      target.top() + (target.height() - height * FScale) / 2);
}

QRectF TOverviewMap::ToOverview(const QRect& workspaceRect) const {
    // Scales the size itself, since a QRect's bottom right corner lies one short of left plus
    // width.
    return QRectF(ToOverview(QPointF(workspaceRect.topLeft())), QSizeF(workspaceRect.size()) * FScale);
}

QPoint TOverviewMap::ToWorkspace(QPointF overviewPos) const {
    // Needs a scale other than zero, so a target with some width and height.
    return ((overviewPos - FOffset) / FScale).toPoint();
}

void PaintOverview(QPainter& painter, const TStructure& structure, const TOverviewMap& map,
                   const QRect& visible, const TOverviewColours& colours) {
    painter.fillRect(map.Area(), colours.Background);
    // The cords over the boxes: drawn this small, under them they would hardly show.
    PaintItems(painter, structure, map, colours);
    PaintCords(painter, structure, map);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.Visible, 1));
    // Drawn half a pixel inwards, the one pixel wide pen stays within the visible part's
    // rectangle.
    painter.drawRect(map.ToOverview(visible).adjusted(0.5, 0.5, -0.5, -0.5));
}
