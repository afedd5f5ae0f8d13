#pragma once

#include "framework/Geometry.h"

// Where a control designed at `designed` inside a panel of the design size goes when the panel
// has `width` x `height`: anchored to both opposite edges it stretches, to one it keeps that
// distance, to neither it keeps its relative place.
TRect AnchoredRect(const TRect& designed, TAnchors anchors, int designWidth, int designHeight, int width,
                   int height);
