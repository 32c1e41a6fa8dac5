#include "platform/ui/rect_frame.h"

#include <algorithm>
#include <cmath>

namespace zg {

Vec2 RectFrame::to_canvas(Vec2 local) const {
    const Vec2 up = origin + basis * local;
    return {up.x, canvas_height - up.y};
}

bool RectFrame::to_local(Vec2 canvas_point, Vec2& local) const {
    const Vec2 d = Vec2{canvas_point.x, canvas_height - canvas_point.y} - origin;
    if (basis[0][1] == 0 && basis[1][0] == 0) {
        // Unrotated, the usual case: a scale per axis.
        if (basis[0][0] == 0 || basis[1][1] == 0) return false;
        local = {d.x / basis[0][0], d.y / basis[1][1]};
        return true;
    }
    const float det = glm::determinant(basis);
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(basis) * d;
    return true;
}

bool RectFrame::contains(Vec2 canvas_point) const {
    Vec2 p;
    if (!to_local(canvas_point, p)) return false;
    // A little slack, so that a point on an edge reads as inside after the inverse transform.
    constexpr float kSlack = 1e-3f;
    const Vec2 lo = local_min(), hi = local_max();
    return p.x >= lo.x - kSlack && p.x <= hi.x + kSlack && p.y >= lo.y - kSlack && p.y <= hi.y + kSlack;
}

std::array<Vec2, 4> RectFrame::corners() const {
    const Vec2 lo = local_min(), hi = local_max();
    return {to_canvas(lo), to_canvas({lo.x, hi.y}), to_canvas(hi), to_canvas({hi.x, lo.y})};
}

UiRect RectFrame::bounds() const {
    const auto c = corners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectFrame RectFrame::child(Vec2 anchor_min, Vec2 anchor_max, Vec2 child_pivot, Vec2 anchored_position, Vec2 size_delta,
                           const Quat& rotation, Vec2 scale) const {
    const Vec2 a0 = anchor_point(anchor_min);
    const Vec2 a1 = anchor_point(anchor_max);
    // The anchored position is the pivot's offset from the point of the anchor box at the
    // pivot's fraction, so stretched and point anchors read the same way.
    const Vec2 local_pivot = a0 + (a1 - a0) * child_pivot + anchored_position;

    glm::mat2 own(scale.x, 0, 0, scale.y);
    if (rotation != Quat(1, 0, 0, 0)) {
        // The screen shows the rotated axes projected onto its plane, so a turn about y narrows
        // a card as a flip would.
        const Vec3 ax = rotation * Vec3(1, 0, 0);
        const Vec3 ay = rotation * Vec3(0, 1, 0);
        own = glm::mat2(Vec2(ax.x, ax.y) * scale.x, Vec2(ay.x, ay.y) * scale.y);
    }

    RectFrame f;
    f.origin = origin + basis * local_pivot;
    f.basis = basis * own;
    f.size = (a1 - a0) + size_delta;
    f.pivot = child_pivot;
    f.canvas_height = canvas_height;
    return f;
}

RectFrame RectFrame::canvas(Vec2 canvas_size) {
    RectFrame f;
    f.size = canvas_size;
    f.pivot = {0.5f, 0.5f};
    f.origin = canvas_size * 0.5f;
    f.canvas_height = canvas_size.y;
    return f;
}

}  // namespace zg
