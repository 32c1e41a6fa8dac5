/*
 * Answers overlap, contact, ray and nearest-point queries on spheres, boxes and capsules by
 * reducing them to a few primitive tests. In a contact test a capsule is replaced by a sphere at
 * the one point of its core segment that matters, so it ends in sphere_sphere or sphere_box; two
 * boxes go through a separating-axis test. Contact normals run from b towards a, and flip()
 * restores this where a primitive was called with its arguments swapped. Nothing is kept between
 * calls, and output arguments should be read only after a true result, as a miss may leave them
 * partly written.
 */
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zg {

namespace {

// Against a squared length this stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;

// The transpose undoes the rotation only because the axes are perpendicular unit vectors; scale
// has to be in half_extents, never in axes.
Vec3 to_local(const WorldShape& box, const Vec3& p) { return glm::transpose(box.axes) * (p - box.center); }

float closest_t_on_segment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment with no length has no direction to project on and would divide by zero. Any
    // parameter gives the same point, so the middle will do.
    if (len2 < kTiny) return 0.5f;
    return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2 (parameters s on the first, t on the second).
void closest_segment_segment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
    // Minimises the distance between p1 + d1 * s and p2 + d2 * t. The first two branches below
    // handle segments shrunk to a point, so that the divisions by a and e are reached only when
    // these are above kTiny.
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            // This is a * e times the squared sine of the angle between the segments, so it falls
            // to zero as they become parallel.
            float denom = a * e - b * b;
            // Parallel segments: any s works; the middle of the overlap keeps contacts centred.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.5f;
            // The best t for the chosen s. If it falls outside 0..1 it is clamped to that end of
            // the second segment, and s has to be solved again for that end point, or the pair
            // would no longer be the closest.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool sphere_sphere(const Vec3& ca, float ra, const Vec3& cb, float rb, float max_sep, ShapeContact& out) {
    Vec3 d = ca - cb;
    float reach = ra + rb + max_sep;
    float d2 = glm::dot(d, d);
    // The sign of reach is tested first because squaring would hide it: a max_sep below -(ra + rb)
    // would otherwise accept spheres it should refuse.
    if (reach <= 0 || d2 >= reach * reach) return false;
    float dist = std::sqrt(d2);
    // Coinciding centres give no direction, so up is used to keep the normal at unit length.
    out.normal = dist > 1e-6f ? d / dist : Vec3(0, 1, 0);
    out.separation = dist - ra - rb;
    // Halfway between the surfaces. With radii 1 and 1 and centres 3 apart, the separation is 1
    // and the point lies 1.5 from cb.
    out.point = cb + out.normal * (rb + out.separation * 0.5f);
    return true;
}

// Sphere (a) against box (b): the normal points from the box towards the sphere.
bool sphere_box(const Vec3& ca, float ra, const WorldShape& box, float max_sep, ShapeContact& out) {
    const Vec3 local = to_local(box, ca);
    const Vec3& h = box.half_extents;
    // Clamping gives the box point nearest to the centre. If it changes nothing, the centre is
    // inside, diff is zero and cannot serve as a normal, so the other branch picks a face.
    Vec3 surface = glm::clamp(local, -h, h);
    Vec3 diff = local - surface;
    float d2 = glm::dot(diff, diff);
    Vec3 n_local;
    if (d2 > kTiny) {
        float dist = std::sqrt(d2);
        out.separation = dist - ra;
        if (out.separation >= max_sep) return false;
        n_local = diff / dist;
    } else {
        // Centre inside: leave through the nearest face.
        int axis = 0;
        // Depth is the distance to the nearer face on an axis; the smallest of the three is the
        // shortest way out. On a tie the earlier axis stays.
        float depth = h.x - std::abs(local.x);
        for (int i = 1; i < 3; ++i) {
            float d = h[i] - std::abs(local[i]);
            if (d < depth) {
                depth = d;
                axis = i;
            }
        }
        float sign = local[axis] >= 0 ? 1.0f : -1.0f;
        n_local = Vec3(0);
        n_local[axis] = sign;
        surface = local;
        surface[axis] = sign * h[axis];
        // The whole sphere has to leave, so its radius adds to the depth. In a box of half extents
        // 1, a sphere of radius 0.5 centred at local x = 0.8 is 0.2 from the face and gets a
        // separation of -0.7.
        out.separation = -depth - ra;
        if (out.separation >= max_sep) return false;
    }
    out.normal = box.axes * n_local;
    out.point = box.center + box.axes * surface + out.normal * (out.separation * 0.5f);
    return true;
}

// Signed distance from p to the box: negative inside. A convex function of p.
float box_signed_distance(const WorldShape& box, const Vec3& p) {
    // Per axis, how far p lies beyond the face (negative: within the slab). With half extents 1,
    // local (3, 0, 0) gives (2, -1, -1) and distance 2; local (0.5, 0, 0) gives (-0.5, -1, -1) and
    // distance -0.5.
    Vec3 q = glm::abs(to_local(box, p)) - box.half_extents;
    Vec3 outside = glm::max(q, Vec3(0));
    return glm::length(outside) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

// Parameter of the capsule core point deepest in (or nearest to) the box. The signed distance along
// a segment is convex, so a golden-section search finds its minimum.
float deepest_t_in_box(const Vec3& p0, const Vec3& p1, const WorldShape& box) {
    // The inverse golden ratio. Shrinking by it makes one of the two old samples land where a new
    // one is needed, so a round costs a single distance evaluation.
    constexpr float g = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = box_signed_distance(box, math::lerp(p0, p1, x1));
    float f2 = box_signed_distance(box, math::lerp(p0, p1, x2));
    // The bracket shrinks by 0.618 a round, so 36 rounds leave about 3e-8 of the segment, near the
    // limit of float precision.
    for (int i = 0; i < 36; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = box_signed_distance(box, math::lerp(p0, p1, x1));
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = box_signed_distance(box, math::lerp(p0, p1, x2));
        }
    }
    float t = (lo + hi) * 0.5f;
    // The ends are not sampled by the search; a corner of the segment may be the deepest.
    float ft = box_signed_distance(box, math::lerp(p0, p1, t));
    if (box_signed_distance(box, p0) < ft) t = 0;
    if (box_signed_distance(box, p1) < std::min(ft, box_signed_distance(box, math::lerp(p0, p1, t)))) t = 1;
    return t;
}

// Half the length of the box's shadow on a unit axis, measured from its centre.
float box_projected_radius(const WorldShape& box, const Vec3& axis) {
    return box.half_extents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half_extents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half_extents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Centre of the face, edge or corner of the box furthest along `dir`.
Vec3 box_support_feature(const WorldShape& box, const Vec3& dir) {
    Vec3 p = box.center;
    for (int k = 0; k < 3; ++k) {
        float s = glm::dot(box.axes[k], dir);
        // An axis nearly at right angles to dir adds nothing, which leaves the point centred on
        // that axis. With dir along a box axis the result is thus a face centre; with two axes
        // involved, the middle of an edge; with three, a corner.
        if (std::abs(s) > 1e-3f) p += box.axes[k] * (s > 0 ? box.half_extents[k] : -box.half_extents[k]);
    }
    return p;
}

Vec3 clamp_into_box(const WorldShape& box, const Vec3& p) {
    return box.center + box.axes * glm::clamp(to_local(box, p), -box.half_extents, box.half_extents);
}

// Separating-axis test of two boxes. Returns the largest gap over the axes (negative: the smallest
// overlap, the way out) with its axis oriented from b towards a. With `early_out` it stops at the
// first separating axis, which is all an overlap test needs.
float box_box_sat(const WorldShape& a, const WorldShape& b, Vec3& axis_out, bool early_out) {
    const Vec3 t = a.center - b.center;
    float best_gap = -INFINITY;     // largest positive gap found
    float best_overlap = INFINITY;  // smallest overlap
    Vec3 gap_axis(0, 1, 0), overlap_axis(0, 1, 0);
    // Measures one candidate axis and updates the best gap or overlap. It returns true only when
    // the axis separates the boxes and the caller asked to stop there.
    auto test = [&](Vec3 axis, bool edge) -> bool {
        float len2 = glm::dot(axis, axis);
        if (len2 < 1e-8f) return false;  // parallel edges: the face axes cover it
        axis /= std::sqrt(len2);
        float d = glm::dot(t, axis);
        // Overlap of the two shadows: the sum of their half lengths less the distance between
        // centres. Zero counts as separated, so boxes that merely touch do not overlap.
        float overlap = box_projected_radius(a, axis) + box_projected_radius(b, axis) - std::abs(d);
        Vec3 oriented = d >= 0 ? axis : -axis;
        if (overlap <= 0) {
            // The largest gap is kept because every separating axis gives a lower bound on the
            // true distance, and the largest is the closest to it.
            if (-overlap > best_gap) {
                best_gap = -overlap;
                gap_axis = oriented;
            }
            return early_out;
        }
        // Edge axes must beat the faces clearly, or resting boxes would be pushed sideways by noise.
        float score = edge ? overlap * 1.05f + 1e-4f : overlap;
        // Scores are compared here, not overlaps: an edge axis overlapping by 0.1 scores 0.1051
        // and loses to a face axis overlapping by 0.105.
        if (score < best_overlap) {
            best_overlap = score;
            overlap_axis = oriented;
        }
        return false;
    };
    // Boxes turned alike (a squad and the members it carries, a body on an upright floor) have
    // the same face axes, and each cross of their axes is nought or repeats one of them, which
    // would lose to it anyway: a's three axes decide.
    bool parallel = true;
    // Every axis of a must line up with some axis of b, in either direction, which an absolute dot
    // product close to 1 shows.
    for (int i = 0; i < 3 && parallel; ++i) {
        float most = 0.0f;
        for (int j = 0; j < 3; ++j) most = std::max(most, std::abs(glm::dot(a.axes[i], b.axes[j])));
        parallel = most >= 1.0f - 1e-7f;
    }
    // An early return leaves axis_out unset, so a caller passing early_out may use only the sign
    // of the result.
    for (int i = 0; i < 3; ++i)
        if (test(a.axes[i], false)) return best_gap;
    if (!parallel) {
        for (int i = 0; i < 3; ++i)
            if (test(b.axes[i], false)) return best_gap;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (test(glm::cross(a.axes[i], b.axes[j]), true)) return best_gap;
    }
    // One separating axis is enough to keep the boxes apart, whatever overlaps the other axes
    // showed.
    if (best_gap > -INFINITY) {
        axis_out = gap_axis;
        return best_gap;
    }
    axis_out = overlap_axis;
    // Recompute the true overlap on the chosen axis (the score may carry the edge bias).
    float d = std::abs(glm::dot(t, overlap_axis));
    return -(box_projected_radius(a, overlap_axis) + box_projected_radius(b, overlap_axis) - d);
}

bool box_box(const WorldShape& a, const WorldShape& b, float max_sep, ShapeContact& out) {
    Vec3 n;
    float sep = box_box_sat(a, b, n, false);
    if (sep >= max_sep) return false;
    out.normal = n;
    out.separation = sep;
    // The normal points from b to a, so a's feature facing b lies along -n and b's facing a along
    // n.
    Vec3 pa = box_support_feature(a, -n);
    Vec3 pb = box_support_feature(b, n);
    // Pulling each feature into the other box keeps the point near the shared area. A small box
    // resting on a large floor gets a point under the small box, not at the floor's centre.
    out.point = (clamp_into_box(b, pa) + clamp_into_box(a, pb)) * 0.5f;
    return true;
}

// Turns a contact computed as (b, a) into one for (a, b). Separation and point are the same either
// way round; only the normal changes sides.
bool flip(bool hit, ShapeContact& out) {
    if (hit) out.normal = -out.normal;
    return hit;
}

// Solves t * t + 2 * b * t + cc = 0, which holds only for a unit d. From (-3, 0, 0) along +x to a
// unit sphere at the origin, b = -3, cc = 8 and disc = 1, so t = 2.
bool ray_sphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float max_distance, float& dist, Vec3& normal) {
    Vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0 || b > 0) return false;  // starts inside, or points away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t > max_distance) return false;
    dist = std::max(t, 0.0f);
    // A sphere of zero radius has no surface direction, so the normal faces back along the ray.
    normal = r > 0 ? (o + d * dist - c) / r : -d;
    return true;
}

// Slab test in the box's frame: the ray is inside the box from its last entry into a slab to its
// first exit from one. With half extents 1, a ray from (-3, 0, 0) along +x enters at 2, leaves at
// 4 and gets the normal -x.
bool ray_box(const WorldShape& box, const Vec3& o_world, const Vec3& d_world, float max_distance, float& dist,
             Vec3& normal) {
    Vec3 o = to_local(box, o_world);
    Vec3 d = glm::transpose(box.axes) * d_world;
    const Vec3& h = box.half_extents;
    float t_enter = -INFINITY, t_exit = INFINITY;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab never crosses its faces: it misses when it starts outside the
        // slab, otherwise this axis sets no limit.
        if (std::abs(d[i]) < kTiny) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > t_enter) {
            t_enter = t1;
            axis = i;
            // The ray enters through the face that looks against its direction.
            sign = d[i] > 0 ? -1.0f : 1.0f;
        }
        t_exit = std::min(t_exit, t2);
        if (t_enter > t_exit) return false;
    }
    if (axis < 0 || t_enter < 0 || t_enter > max_distance) return false;  // inside, behind or too far
    dist = t_enter;
    Vec3 n(0);
    n[axis] = sign;
    normal = box.axes * n;
    return true;
}

// A capsule's surface is a cylinder wall closed by two end spheres, so all three are tested and
// the nearest hit wins. best starts at max_distance and shrinks with each hit, which cuts off
// anything further away.
bool ray_capsule(const WorldShape& s, const Vec3& o, const Vec3& d, float max_distance, float& dist, Vec3& normal) {
    const Vec3 p0 = s.center - s.half_segment, p1 = s.center + s.half_segment;
    const float r = s.radius;
    Vec3 q = math::lerp(p0, p1, closest_t_on_segment(o, p0, p1));
    if (glm::dot(o - q, o - q) <= r * r) return false;  // starts inside
    bool hit = false;
    float best = max_distance;
    Vec3 axis = p1 - p0;
    float len = glm::length(axis);
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 m = o - p0;
        // With the part along the axis removed, the infinite cylinder becomes a circle, and the
        // ray meets it by the usual quadratic.
        Vec3 d_perp = d - u * glm::dot(d, u);
        Vec3 m_perp = m - u * glm::dot(m, u);
        float a = glm::dot(d_perp, d_perp);
        float b = glm::dot(m_perp, d_perp);
        float c = glm::dot(m_perp, m_perp) - r * r;
        float disc = b * b - a * c;
        // A ray along the axis leaves a near zero and cannot cross the wall; only the end spheres
        // can stop it.
        if (a > kTiny && disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            // Position of the hit along the axis. Outside 0..len the infinite cylinder was hit
            // beyond the wall, where the end spheres decide.
            float along = glm::dot(m + d * t, u);
            if (t >= 0 && t <= best && along >= 0 && along <= len) {
                best = t;
                normal = glm::normalize(m_perp + d_perp * t);
                hit = true;
            }
        }
    }
    float t;
    Vec3 n;
    if (ray_sphere(p0, r, o, d, best, t, n) && (!hit || t < best)) {
        best = t;
        normal = n;
        hit = true;
    }
    if (ray_sphere(p1, r, o, d, best, t, n) && (!hit || t < best)) {
        best = t;
        normal = n;
        hit = true;
    }
    if (hit) dist = best;
    return hit;
}

}  // namespace

Aabb shape_bounds(const WorldShape& s) {
    switch (s.type) {
        case ShapeType::Sphere: return {s.center - Vec3(s.radius), s.center + Vec3(s.radius)};
        case ShapeType::Box: {
            Vec3 e;
            // The world extent on axis i sums what the three box axes reach along it. A cube of
            // half extents 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x and y,
            // and 1 in z.
            for (int i = 0; i < 3; ++i)
                e[i] = std::abs(s.axes[0][i]) * s.half_extents.x + std::abs(s.axes[1][i]) * s.half_extents.y +
                       std::abs(s.axes[2][i]) * s.half_extents.z;
            return {s.center - e, s.center + e};
        }
        case ShapeType::Capsule: {
            Vec3 e = glm::abs(s.half_segment) + Vec3(s.radius);
            return {s.center - e, s.center + e};
        }
    }
    return {};
}

bool shapes_overlap(const WorldShape& a, const WorldShape& b) {
    // The common trigger cases first, without building a contact.
    if (a.type == ShapeType::Sphere && b.type == ShapeType::Sphere) {
        Vec3 d = a.center - b.center;
        float sum = a.radius + b.radius;
        // Comparing squares avoids the root, and the strict test leaves out spheres that only
        // touch.
        return glm::dot(d, d) < sum * sum;
    }
    if (a.type == ShapeType::Box && b.type == ShapeType::Box) {
        Vec3 axis;
        return box_box_sat(a, b, axis, true) < 0;
    }
    ShapeContact c;
    return shape_contact(a, b, 0.0f, c);
}

bool shape_contact(const WorldShape& a, const WorldShape& b, float max_sep, ShapeContact& out) {
    using T = ShapeType;
    // Core segment ends; they are used only in the capsule cases below.
    const Vec3 a0 = a.center - a.half_segment, a1 = a.center + a.half_segment;
    const Vec3 b0 = b.center - b.half_segment, b1 = b.center + b.half_segment;
    switch (a.type) {
        case T::Sphere:
            switch (b.type) {
                case T::Sphere: return sphere_sphere(a.center, a.radius, b.center, b.radius, max_sep, out);
                case T::Box: return sphere_box(a.center, a.radius, b, max_sep, out);
                case T::Capsule: {
                    Vec3 q = math::lerp(b0, b1, closest_t_on_segment(a.center, b0, b1));
                    return sphere_sphere(a.center, a.radius, q, b.radius, max_sep, out);
                }
            }
            break;
        case T::Box:
            switch (b.type) {
                case T::Sphere: return flip(sphere_box(b.center, b.radius, a, max_sep, out), out);
                case T::Box: return box_box(a, b, max_sep, out);
                case T::Capsule: {
                    // The closest point on the segment is not enough here: a core that runs
                    // through the box has many points at distance zero, and the push-out has to be
                    // measured from the deepest.
                    Vec3 q = math::lerp(b0, b1, deepest_t_in_box(b0, b1, a));
                    return flip(sphere_box(q, b.radius, a, max_sep, out), out);
                }
            }
            break;
        case T::Capsule:
            switch (b.type) {
                case T::Sphere: {
                    Vec3 q = math::lerp(a0, a1, closest_t_on_segment(b.center, a0, a1));
                    return sphere_sphere(q, a.radius, b.center, b.radius, max_sep, out);
                }
                case T::Box: {
                    Vec3 q = math::lerp(a0, a1, deepest_t_in_box(a0, a1, b));
                    return sphere_box(q, a.radius, b, max_sep, out);
                }
                case T::Capsule: {
                    Vec3 qa, qb;
                    closest_segment_segment(a0, a1, b0, b1, qa, qb);
                    return sphere_sphere(qa, a.radius, qb, b.radius, max_sep, out);
                }
            }
            break;
    }
    return false;
}

bool shape_raycast(const WorldShape& s, const Vec3& origin, const Vec3& direction, float max_distance, float& distance,
                   Vec3& normal) {
    switch (s.type) {
        case ShapeType::Sphere:
            return ray_sphere(s.center, s.radius, origin, direction, max_distance, distance, normal);
        case ShapeType::Box: return ray_box(s, origin, direction, max_distance, distance, normal);
        case ShapeType::Capsule: return ray_capsule(s, origin, direction, max_distance, distance, normal);
    }
    return false;
}

Vec3 shape_closest_point(const WorldShape& s, const Vec3& p) {
    switch (s.type) {
        case ShapeType::Box: return clamp_into_box(s, p);
        case ShapeType::Sphere:
        case ShapeType::Capsule: {
            Vec3 core = s.center;
            if (s.type == ShapeType::Capsule) {
                Vec3 p0 = s.center - s.half_segment, p1 = s.center + s.half_segment;
                core = math::lerp(p0, p1, closest_t_on_segment(p, p0, p1));
            }
            Vec3 v = p - core;
            float len = glm::length(v);
            // This also catches p on the core itself, where the division below would be by zero.
            if (len <= s.radius) return p;
            return core + v * (s.radius / len);
        }
    }
    return p;
}

WorldShape shape_translated(const WorldShape& s, const Vec3& by) {
    WorldShape t = s;
    t.center += by;
    return t;
}

}  // namespace zg
