#include "render/ui/ui_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zg {

namespace {

constexpr float kTurn = 2.0f * math::Pi;

FillPolygon rect(Vec2 lo, Vec2 hi) {
    FillPolygon f;
    f.points[0] = lo;
    f.points[1] = {hi.x, lo.y};
    f.points[2] = hi;
    f.points[3] = {lo.x, hi.y};
    f.count = 4;
    return f;
}

// Where a ray from `c` (inside the rectangle or on its edge) leaves it.
Vec2 exit_point(Vec2 c, float angle, Vec2 lo, Vec2 hi) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    constexpr float kFlat = 1e-6f;
    float t = std::numeric_limits<float>::infinity();
    if (d.x > kFlat) t = std::min(t, (hi.x - c.x) / d.x);
    if (d.x < -kFlat) t = std::min(t, (lo.x - c.x) / d.x);
    if (d.y > kFlat) t = std::min(t, (hi.y - c.y) / d.y);
    if (d.y < -kFlat) t = std::min(t, (lo.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

struct Sweep {
    Vec2 centre;
    float start;  // radians, counter-clockwise from +x
    float range;  // of a full fill
};

// Radial fills: where they turn about and where they start. Clockwise sweeps start at the end of
// the counter-clockwise range, so both cover the same area when full.
Sweep radial_sweep(Vec2 lo, Vec2 hi, FillMethod method, int origin, bool clockwise) {
    const Vec2 mid = 0.5f * (lo + hi);
    const float quarter = 0.25f * kTurn;
    origin &= 3;
    if (method == FillMethod::Radial360) {
        // Bottom, right, top, left: the hand starts pointing there.
        static constexpr float kStart[4] = {-1, 0, 1, 2};
        return {mid, kStart[origin] * quarter, kTurn};
    }
    float first;  // start of the counter-clockwise range
    Vec2 centre;
    if (method == FillMethod::Radial180) {
        const Vec2 centres[4] = {{mid.x, lo.y}, {hi.x, mid.y}, {mid.x, hi.y}, {lo.x, mid.y}};
        static constexpr float kFirst[4] = {0, 1, 2, -1};
        centre = centres[origin];
        first = kFirst[origin] * quarter;
        return {centre, clockwise ? first + 2 * quarter : first, 2 * quarter};
    }
    // Radial90 about a corner: bottom-left, top-left, top-right, bottom-right.
    const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    static constexpr float kFirst[4] = {0, -1, 2, 1};
    centre = corners[origin];
    first = kFirst[origin] * quarter;
    return {centre, clockwise ? first + quarter : first, quarter};
}

}  // namespace

FillPolygon fill_polygon(Vec2 lo, Vec2 hi, FillMethod method, int origin, bool clockwise, float amount) {
    amount = math::clamp01(amount);
    if (amount <= 0) return {};
    if (amount >= 1) return rect(lo, hi);
    const Vec2 size = hi - lo;
    switch (method) {
        case FillMethod::Horizontal:
            return origin == fill_origin::Right ? rect({hi.x - size.x * amount, lo.y}, hi)
                                                : rect(lo, {lo.x + size.x * amount, hi.y});
        case FillMethod::Vertical:
            return origin == fill_origin::Top ? rect({lo.x, hi.y - size.y * amount}, hi)
                                              : rect(lo, {hi.x, lo.y + size.y * amount});
        default: break;
    }

    const Sweep s = radial_sweep(lo, hi, method, origin, clockwise);
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = s.range * amount;
    FillPolygon f;
    f.points[f.count++] = s.centre;
    f.points[f.count++] = exit_point(s.centre, s.start, lo, hi);
    // The corners the sweep passes, in the order it passes them.
    float passed[4];
    Vec2 corner_at[4];
    int corners = 0;
    const Vec2 all[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (const Vec2& corner : all) {
        const Vec2 d = corner - s.centre;
        if (glm::dot(d, d) < 1e-12f) continue;
        float a = dir * (std::atan2(d.y, d.x) - s.start);
        a -= kTurn * std::floor(a / kTurn);
        if (a <= 1e-5f || a >= sweep) continue;
        int k = corners++;
        for (; k > 0 && passed[k - 1] > a; --k) {
            passed[k] = passed[k - 1];
            corner_at[k] = corner_at[k - 1];
        }
        passed[k] = a;
        corner_at[k] = corner;
    }
    for (int k = 0; k < corners; ++k) f.points[f.count++] = corner_at[k];
    f.points[f.count++] = exit_point(s.centre, s.start + dir * sweep, lo, hi);
    return f;
}

}  // namespace zg
