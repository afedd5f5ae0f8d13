#include "LinkCord.h"

#include <algorithm>

void TLinkCord::SetEnds(TPoint p1, TPoint p2) {
    const TPoint left = p1.X < p2.X ? p1 : p2;
    const TPoint right = p1.X < p2.X ? p2 : p1;
    int top;
    if (right.Y > left.Y) {
        top = left.Y;
        LeftY = 0;
        RightY = right.Y - left.Y;
    } else {
        top = right.Y;
        LeftY = left.Y - right.Y;
        RightY = 0;
    }
    const int sag = (right.X - left.X) / 4;
    BoxLeft = left.X;
    BoxTop = top - 5;
    BoxWidth = right.X + 10 - left.X;
    BoxHeight = std::max(left.Y, right.Y) + sag - BoxTop;
}

std::array<TPoint, 4> TLinkCord::Points() const {
    const int w = BoxWidth;
    const int h = BoxHeight;
    return {TPoint{5, LeftY}, TPoint{w / 3, h}, TPoint{(w / 3) * 2, h}, TPoint{w - 5, RightY}};
}

namespace {

// The square of the distance from p to the segment from a to b.
long DistanceSquared(TPoint p, TPoint a, TPoint b) {
    const long dx = b.X - a.X, dy = b.Y - a.Y;
    const long length = dx * dx + dy * dy;
    long t = length == 0 ? 0 : ((p.X - a.X) * dx + (p.Y - a.Y) * dy);
    if (t < 0) t = 0;
    if (t > length) t = length;
    const double along = length == 0 ? 0.0 : static_cast<double>(t) / static_cast<double>(length);
    const double x = a.X + along * dx - p.X, y = a.Y + along * dy - p.Y;
    return static_cast<long>(x * x + y * y);
}

} // namespace

bool TLinkCord::Covers(TPoint point) const {
    const std::array<TPoint, 4> points = Points();
    const TPoint at{point.X - BoxLeft, point.Y - BoxTop};
    const long reach = (PenWidth / 2 + 1) * (PenWidth / 2 + 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (DistanceSquared(at, points[i], points[i + 1]) <= reach) return true;
    return false;
}

const TLinkRecord* TLinkCord::Record() const {
    const TLinkRecord* from = From ? From->Record : nullptr;
    const TLinkRecord* to = To ? To->Record : nullptr;
    if (from && to) return from->Count() >= to->Count() ? from : to;
    return from ? from : to;
}
