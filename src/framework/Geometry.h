#pragma once

// Positions and sizes in pixels; item positions are workspace coordinates.
struct TPoint {
    int X = 0;
    int Y = 0;
};

inline bool operator==(const TPoint& a, const TPoint& b) {
    return a.X == b.X && a.Y == b.Y;
}

// Which edges of its item a control keeps its distance to when the item is resized.
enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
};
using TAnchors = unsigned;
