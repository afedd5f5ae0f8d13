#include "CordPainter.h"

#include "LinkPointWidget.h"

#include <QPainter>
#include <QPolygon>

void TCordPainter::Paint(QPainter& p, const QRect& area,
                         const std::vector<std::unique_ptr<TLinkCord>>& cords) const {
    // Painted rather than set in the palette, which the item frames would inherit.
    p.fillRect(area, Background);
    for (const auto& cord : cords) {
        const QRect box(cord->BoxLeft, cord->BoxTop, cord->BoxWidth, cord->BoxHeight);
        if (!box.intersects(area)) continue;
        p.save();
        p.setClipRect(box);
        // A link that carried nothing in the last run is drawn dashed.
        const TLinkRecord* record = Running ? nullptr : cord->Record();
        const Qt::PenStyle style = record && record->Count() == 0 ? Qt::DashLine : Qt::SolidLine;
        p.setPen(QPen(ToQColor(cord->Color), TLinkCord::PenWidth, style, Qt::FlatCap, Qt::MiterJoin));
        QPolygon line;
        for (const TPoint& point : cord->Points())
            line << QPoint(cord->BoxLeft + point.X, cord->BoxTop + point.Y);
        p.drawPolyline(line);
        p.restore();
    }
}
