/*
 * Computes a control's rectangle for a resized panel, treating the two axes separately and always
 * starting from the designed rectangle, so rounding does not build up.
 */
#include "AnchorLayout.h"

namespace {

// One axis: the start and length of a control for a panel grown by `growth`.
void Place(int& start, int& length, bool nearEdge, bool farEdge, int designLength, int growth) {
    if (nearEdge && farEdge) {
        length += growth;
    } else if (farEdge) {
        start += growth;
    } else if (!nearEdge && designLength > 0) {
        // Scales the centre and keeps the length: start 80, length 40, design length 200 and
        // growth 100 move the centre from 100 to 150 and the start to 130.
        const int centre = start + length / 2;
        start = centre * (designLength + growth) / designLength - length / 2;
    }
}

} // namespace

TRect AnchoredRect(const TRect& designed, TAnchors anchors, int designWidth, int designHeight, int width,
                   int height) {
    TRect r = designed;
    Place(r.Left, r.Width, anchors & akLeft, anchors & akRight, designWidth, width - designWidth);
    Place(r.Top, r.Height, anchors & akTop, anchors & akBottom, designHeight, height - designHeight);
    if (r.Width < 0) r.Width = 0;
    if (r.Height < 0) r.Height = 0;
    return r;
}
