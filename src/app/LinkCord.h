#pragma once

#include "framework/Geometry.h"
#include "framework/LinkPoint.h"
#include "framework/LinkRecord.h"

#include <array>

// The drawn cord of one link: a box on the workspace and the rope-like line inside it. Both
// ports of the link refer to it; the workspace paints every cord under all items.
class TLinkCord {
public:
    // The pen is this wide and solid; the line is clipped to the box.
    static constexpr int PenWidth = 7;

    TColor Color = 0;
    // The ports it joins.
    const TLinkPoint* From = nullptr;
    const TLinkPoint* To = nullptr;
    int LeftY = 0;
    int RightY = 0;
    // The box in workspace coordinates.
    int BoxLeft = 0;
    int BoxTop = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;

    // Places the box for a cord between two port centres (workspace coordinates).
    void SetEnds(TPoint p1, TPoint p2);
    // The four points of the line, inside the box.
    std::array<TPoint, 4> Points() const;
    // Whether a workspace point lies on the line, within the pen's width.
    bool Covers(TPoint point) const;
    // What the last run noted along the link (both ends share it); none before any run or for a
    // link made after it.
    const TLinkRecord* Record() const;
};
