/*
 * Builds a camera-facing ribbon from a list of points, two triangles a segment. A first pass
 * measures the whole length, because width, colour and texture coordinate depend on the fraction
 * of it travelled. A second pass walks the corners in order, finds the sideways direction at each
 * and carries it into the next segment, so neighbouring segments share an edge without gaps.
 */
#include "render/effects/line_strip.h"

#include <cmath>

namespace zg {
namespace {

Vec3 safe_normalize(const Vec3& v, const Vec3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > 1e-12f ? v / std::sqrt(len2) : fallback;
}

}  // namespace

size_t build_line_strip(std::span<const Vec3> points, const LineStyle& style, const LineView& view,
                        std::vector<LineVertex>& out) {
    const size_t n = points.size();
    if (n < 2) return 0;
    // A loop of two points would only run back over its own segment, so it is treated as open.
    const bool loop = style.loop && n > 2;
    const size_t segments = loop ? n : n - 1;
    const auto point = [&](size_t i) -> const Vec3& { return points[i % n]; };

    float length = 0;
    for (size_t s = 0; s < segments; ++s) length += glm::distance(point(s), point(s + 1));
    // The negated test also rejects a NaN length; the length is a divisor below.
    if (!(length > 1e-6f)) return 0;

    // Across direction at corner i (i == segments is the closing corner of a loop, the first again).
    Vec3 last_side{0, 1, 0};
    // Must be called in corner order: where the line points straight at the eye the cross product
    // vanishes, and the previous corner's side is reused.
    const auto side_at = [&](size_t i) {
        Vec3 in{0}, out_dir{0};
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at
        // corner 0 of a loop.
        if (i > 0 || loop) in = point(i) - point(i + n - 1);  // from the corner before
        if (i < segments || loop) out_dir = point(i + 1) - point(i);
        const Vec3 tangent = safe_normalize(safe_normalize(in, Vec3(0)) + safe_normalize(out_dir, Vec3(0)),
                                            Vec3(0, 0, 1));
        const Vec3 to_eye = view.orthographic ? -view.camera_forward : view.camera_position - point(i);
        last_side = safe_normalize(glm::cross(tangent, to_eye), last_side);
        return last_side;
    };

    const size_t before = out.size();
    const float pattern = float(style.pattern);
    float travelled = 0;
    Vec3 side = side_at(0);
    for (size_t s = 0; s < segments; ++s) {
        const float next_travelled = travelled + glm::distance(point(s), point(s + 1));
        const Vec3 next_side = side_at(s + 1);
        const auto corner = [&](size_t i, float t_len, const Vec3& across, float edge) {
            // For points at x = 0, 1 and 4 the middle corner has t = 0.25; widths 0.2 to 0.6 then
            // give 0.3 there, or 0.15 to either side.
            const float t = t_len / length;
            const float half = 0.5f * math::lerp(style.start_width, style.end_width, t);
            const Color c = math::lerp(style.start_color, style.end_color, t);
            LineVertex v;
            v.position = point(i) + across * (half * edge);
            v.along = t * style.texture_scale.x + style.texture_offset.x;
            v.across = edge;
            v.pattern = pattern;
            v.color = {c.r, c.g, c.b, c.a};
            return v;
        };
        const LineVertex a = corner(s, travelled, side, -1), b = corner(s, travelled, side, 1);
        const LineVertex c = corner(s + 1, next_travelled, next_side, 1),
                         d = corner(s + 1, next_travelled, next_side, -1);
        out.insert(out.end(), {a, b, c, a, c, d});
        travelled = next_travelled;
        side = next_side;
    }
    return out.size() - before;
}

}  // namespace zg
