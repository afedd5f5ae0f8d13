#pragma once

// Positions and sizes in pixels; item positions are workspace coordinates.
struct TPoint {
    int X = 0;
    int Y = 0;
};

inline bool operator==(const TPoint& a, const TPoint& b) {
    return a.X == b.X && a.Y == b.Y;
}

struct TSize {
    int Width = 0;
    int Height = 0;
};

inline bool operator==(const TSize& a, const TSize& b) {
    return a.Width == b.Width && a.Height == b.Height;
}

// A control's or a port's rectangle inside its item.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

inline bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// Which edges of its item a control keeps its distance to when the item is resized.
enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
};
using TAnchors = unsigned;
