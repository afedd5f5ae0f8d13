/*
 * These plain functions turn pointer and item positions into decisions. Except for NextCascadePos,
 * which advances the position its caller keeps, they hold and change no state.
 */
#include "WorkspaceRules.h"

#include <algorithm>

bool BandSelects(const TBounds& item, TPoint anchor, TPoint end) {
    const int top = std::min(anchor.Y, end.Y);
    const int bottom = std::max(anchor.Y, end.Y);
    if (end.X > anchor.X)
        return item.Left >= anchor.X && item.Right <= end.X && item.Top >= top && item.Bottom <= bottom;
    // Drawn to the left, end.X is the rectangle's left edge and anchor.X its right edge.
    return !(item.Top > bottom || item.Left > anchor.X || item.Bottom < top || item.Right < end.X);
}

namespace {

// Inside the extent, both edges included, nothing scrolls. With an extent of 400, pos 410 gives 20
// (half of 10 is below the minimum), pos 500 gives 50 and pos -100 gives -50.
int AxisStep(int pos, int extent) {
    if (pos > extent) return std::max((pos - extent) / 2, 20);
    if (pos < 0) return -std::max(-pos / 2, 20);
    return 0;
}

} // namespace

TPoint AutoScrollStep(TPoint pos, int width, int height) {
    return TPoint{AxisStep(pos.X, width), AxisStep(pos.Y, height)};
}

TPoint MovedPosition(TPoint anchor, TPoint delta) {
    return TPoint{std::max(anchor.X + delta.X, 0), std::max(anchor.Y + delta.Y, 0)};
}

TPoint NextCascadePos(TPoint& cascade) {
    // Once (500, 500) is handed out, cascade holds (520, 520), so the next call starts again at
    // (0, 0).
    if (cascade.X > 500) cascade = TPoint{0, 0};
    const TPoint next = cascade;
    cascade = TPoint{cascade.X + 20, cascade.Y + 20};
    return next;
}
