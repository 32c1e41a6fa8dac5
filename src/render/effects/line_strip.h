#pragma once
// A line renderer's points made into a strip of triangles that faces the camera: at each point
// the strip runs across the line and across the view, as wide as the width there (start width
// to end width along the line's length), coloured from the start colour to the end colour.
// Corners take the mean direction of their two segments, which suits the gentle bends of aiming
// arcs; a sharp corner pinches.
#include <span>
#include <vector>

#include "platform/math.h"
#include "render/effects/line_pattern.h"

namespace zg {

// One corner of a strip triangle, exactly as the line shader reads it.
struct LineVertex {
    Vec3 position;
    float along;    // texture coordinate along the line, scale and offset applied
    float across;   // -1 on one edge, 1 on the other
    float pattern;  // a LinePattern
    Vec4 color;
};

struct LineStyle {
    float start_width = 0.1f, end_width = 0.1f;
    Color start_color = Color::white(), end_color = Color::white();
    Vec2 texture_offset{0, 0}, texture_scale{1, 1};
    LinePattern pattern = LinePattern::Solid;
    bool loop = false;
};

// Where the strip is seen from: it turns to face this point (or, orthographic, this direction).
struct LineView {
    Vec3 camera_position{0};
    Vec3 camera_forward{0, 0, 1};
    bool orthographic = false;
};

// Appends the strip through world-space `points` as triangles (six vertices a segment); returns
// the number of vertices added. Fewer than two distinct points make nothing.
size_t build_line_strip(std::span<const Vec3> points, const LineStyle& style, const LineView& view,
                        std::vector<LineVertex>& out);

}  // namespace zg
