#pragma once

#include "framework/Geometry.h"

// The rules of mouse work on the workspace, as plain functions of positions.

// An item's rectangle: left and top inclusive, right = left + width, bottom = top + height.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Whether a selection rectangle from anchor to end takes the item: drawn to the right (end.X
// greater than anchor.X) it must lie wholly inside; otherwise touching, edges included, is enough.
bool BandSelects(const TBounds& item, TPoint anchor, TPoint end);

// How far the auto-scroll timer scrolls in one tick, for the pointer at pos (client coordinates)
// over a visible area of width x height: at least 20 pixels, or half the distance beyond the edge.
TPoint AutoScrollStep(TPoint pos, int width, int height);

// Where an item moved by the title bar goes: its position at the start plus the mouse's movement,
// never left of or above the workspace origin.
TPoint MovedPosition(TPoint anchor, TPoint delta);

// The main Add menu's cascade: the position the next item takes, and the one after it. The
// cascade runs diagonally from (0, 0) to (500, 500) in steps of 20 and starts again.
TPoint NextCascadePos(TPoint& cascade);
