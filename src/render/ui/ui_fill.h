#pragma once
// The part of a Filled image that shows, as a polygon in the rectangle's local units (y up).
// Linear fills cut the rectangle; radial fills sweep about the centre (360), an edge's midpoint
// (180) or a corner (90) from the fill origin, clockwise or not as seen on the screen, through
// fill_amount of the full turn. Angles are the rectangle's own, so a quarter of a 360 fill on a
// wide bar ends at the right edge's point straight across from the centre, as a clock hand would.
//
// The polygon is star-shaped about its first point, so a fan from it covers it exactly.
#include "platform/math.h"
#include "platform/ui/image.h"

namespace zg {

struct FillPolygon {
    static constexpr int kMaxPoints = 8;  // centre, start, four corners, end
    Vec2 points[kMaxPoints];
    int count = 0;
};

// The whole rectangle lo..hi when the image is not Filled or the fill is complete; nothing when
// the amount is 0.
FillPolygon fill_polygon(Vec2 lo, Vec2 hi, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace zg
