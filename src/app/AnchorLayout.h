#pragma once

#include "framework/Geometry.h"

// A control's rectangle inside its item, in pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

inline bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// Where a control designed at `designed` inside a panel of the design size goes when the panel
// has `width` x `height`: anchored to both opposite edges it stretches, to one it keeps that
// distance, to neither it keeps its relative place.
TRect AnchoredRect(const TRect& designed, TAnchors anchors, int designWidth, int designHeight, int width,
                   int height);
