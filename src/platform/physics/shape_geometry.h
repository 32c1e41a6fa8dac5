#pragma once
// Exact tests between the three collider shapes, placed in the world: overlap, contact (separation,
// normal, point), ray hits and closest points. The broadphase only says two boxes of space touch;
// these decide whether the shapes themselves do.
#include <cstdint>

#include "platform/math.h"

namespace zg {

enum class ShapeType : uint8_t { Sphere, Box, Capsule };

struct Aabb {
    Vec3 min{0};
    Vec3 max{0};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
               o.max.z <= max.z;
    }
    Aabb expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// A collider's shape with its transform applied: world centre, unit axes and scaled dimensions.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vec3 center{0};
    glm::mat3 axes{1.0f};  // box: its local x, y, z axes in the world
    Vec3 half_extents{0};  // box
    Vec3 half_segment{0};  // capsule: the core segment runs center - half_segment .. center + half_segment
    float radius = 0;      // sphere and capsule
};

// Contact of shape a with shape b. The normal points from b towards a (the way a would be pushed
// out); separation is negative while they interpenetrate; the point lies between the surfaces.
struct ShapeContact {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float separation = 0;
};

Aabb shape_bounds(const WorldShape& s);
// True when the shapes interpenetrate (touching at one point does not count).
bool shapes_overlap(const WorldShape& a, const WorldShape& b);
// Fills `out` when the shapes are closer than max_separation; returns whether they are.
bool shape_contact(const WorldShape& a, const WorldShape& b, float max_separation, ShapeContact& out);
// Ray from `origin` along the unit `direction`. A ray that starts inside the shape does not hit it.
bool shape_raycast(const WorldShape& s, const Vec3& origin, const Vec3& direction, float max_distance, float& distance,
                   Vec3& normal);
// The point of the shape nearest to p; p itself when p is inside.
Vec3 shape_closest_point(const WorldShape& s, const Vec3& p);
WorldShape shape_translated(const WorldShape& s, const Vec3& by);

}  // namespace zg
