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
