#include "OverviewPainter.h"

#include "AnchorLayout.h"
#include "LinkPointWidget.h"
#include "framework/Structure.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A port's centre from the model, as its item's panel lays it out from the designed size.
QPointF PortCentre(const TBaseItem& item, const TLinkPoint& port) {
    const TRect r = AnchoredRect(TRect{port.Left, port.Top, port.Width, port.Height}, port.Anchors,
                                 item.DesignWidth(), item.DesignHeight(), item.Width(), item.Height());
    return QPointF(item.Left() + r.Left + r.Width / 2.0, item.Top() + r.Top + r.Height / 2.0);
}

QRectF AtLeastAPixel(QRectF r) {
    r.setWidth(std::max(1.0, r.width()));
    r.setHeight(std::max(1.0, r.height()));
    return r;
}

void PaintItems(QPainter& painter, const TStructure& structure, const TOverviewMap& map,
                const TOverviewColours& colours) {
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
            const TLinkPoint* peer = port->Peer();
            // Each link once, from its output side (or, between two two-way ports, either).
            if (!peer || (!port->IsOutputSide() && (peer->IsOutputSide() || port.get() > peer))) continue;
            lines[port->Color()].emplace_back(map.ToOverview(PortCentre(*item, *port)),
                                              map.ToOverview(PortCentre(*peer->Owner(), *peer)));
        }
    painter.setBrush(Qt::NoBrush);
    for (const auto& [color, batch] : lines) {
        painter.setPen(QPen(ToQColor(color), 1));
        painter.drawLines(batch.data(), int(batch.size()));
    }
}

} // namespace

TOverviewMap::TOverviewMap(QSize extent, QRect target) : FExtent(extent) {
    const double width = std::max(1, extent.width());
    const double height = std::max(1, extent.height());
    FScale = std::min(target.width() / width, target.height() / height);
    FOffset = QPointF(target.left() + (target.width() - width * FScale) / 2,
                      target.top() + (target.height() - height * FScale) / 2);
}

QRectF TOverviewMap::ToOverview(const QRect& workspaceRect) const {
    return QRectF(ToOverview(QPointF(workspaceRect.topLeft())), QSizeF(workspaceRect.size()) * FScale);
}

QPoint TOverviewMap::ToWorkspace(QPointF overviewPos) const {
    return ((overviewPos - FOffset) / FScale).toPoint();
}

void PaintOverview(QPainter& painter, const TStructure& structure, const TOverviewMap& map,
                   const QRect& visible, const TOverviewColours& colours) {
    painter.fillRect(map.Area(), colours.Background);
    PaintCords(painter, structure, map);
    PaintItems(painter, structure, map, colours);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.Visible, 1));
    painter.drawRect(map.ToOverview(visible).adjusted(0.5, 0.5, -0.5, -0.5));
}
