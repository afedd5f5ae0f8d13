/*
 * Computes the box and the bent line of a link's cord, and tests whether a point hits that line.
 * SetEnds comes first: Points reads the box and end heights it stores, and Covers measures against
 * the segments between those points.
 */
#include "LinkCord.h"

#include <algorithm>

void TLinkCord::SetEnds(TPoint p1, TPoint p2) {
    // The ends may come in either order; sorting them by X keeps the span below from being
    // negative.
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
    // The cord sags a quarter of its span below the lower end. Ends (100, 50) and (180, 90) give a
    // sag of 20 and a box at (100, 45), 90 wide and 65 high.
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
double DistanceSquared(TPoint p, TPoint a, TPoint b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // When a and b coincide, a is taken as the nearest point, which avoids dividing by zero.
    const double length = dx * dx + dy * dy;
    // Where along the segment the point nearest to p lies, from 0 (at a) to 1 (at b).
    const double along =
        length == 0 ? 0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length, 0.0, 1.0);
    const double x = a.X + along * dx - p.X, y = a.Y + along * dy - p.Y;
    return x * x + y * y;
}

} // namespace

bool TLinkCord::Covers(TPoint point) const {
    const std::array<TPoint, 4> points = Points();
    const TPoint at{point.X - BoxLeft, point.Y - BoxTop};
    // Squared, to compare without a root; integer division makes the reach 7 / 2 + 1 = 4 pixels.
    const double reach = (PenWidth / 2 + 1) * (PenWidth / 2 + 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (DistanceSquared(at, points[i], points[i + 1]) <= reach) return true;
    return false;
}

const TLinkRecord* TLinkCord::Record() const {
    return From ? From->Record : nullptr;
}
