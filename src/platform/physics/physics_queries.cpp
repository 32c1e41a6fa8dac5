// Ray casts and overlap queries: the broadphase walks its trees for candidates, our exact tests
// decide, filtered by layer mask and trigger flag.
#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace zg {

namespace {

// Longest ray we trace; an "infinite" ray still needs an end point for the broadphase.
constexpr float kMaxRayLength = 1.0e6f;

bool queryable(const Collider& c, uint32_t layer_mask, bool hit_triggers) {
    if (!(layer_mask & layers::bit(c.layer()))) return false;
    if (c.is_trigger() && !hit_triggers) return false;
    return !c.destroy_pending() && !c.game_object().destroy_pending();
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                uint32_t layer_mask, bool hit_triggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(max_distance > 0)) return std::nullopt;
    if (auto_sync_) sync_transforms();
    const Vec3 dir = direction / len;
    float best = std::min(max_distance, kMaxRayLength);
    Collider* hit = nullptr;
    Vec3 normal{0};
    // Every tree is walked: a collider's tree follows its layer only from the next step on, while
    // the mask reads the layer as it is now.
    broadphase_->ray(origin, dir, best, [&](Collider& c) {
        if (!queryable(c, layer_mask, hit_triggers)) return;
        float t;
        Vec3 n;
        if (shape_raycast(c.shape_, origin, dir, best, t, n) &&
            (!hit || t < best || (t == best && c.serial_ < hit->serial_))) {
            best = t;
            hit = &c;
            normal = n;
        }
    });
    if (!hit) return std::nullopt;
    RaycastHit result;
    result.distance = best;
    result.point = origin + dir * best;
    result.normal = normal;
    result.collider = hit;
    result.rigidbody = hit->body_;
    return result;
}

size_t PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, uint32_t layer_mask,
                                 std::vector<RaycastHit>& out, bool hit_triggers) {
    out.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(max_distance > 0)) return 0;
    if (auto_sync_) sync_transforms();
    const Vec3 dir = direction / len;
    const float reach = std::min(max_distance, kMaxRayLength);
    broadphase_->ray(origin, dir, reach, [&](Collider& c) {
        if (!queryable(c, layer_mask, hit_triggers)) return;
        float t;
        Vec3 n;
        if (shape_raycast(c.shape_, origin, dir, reach, t, n))
            out.push_back(RaycastHit{origin + dir * t, n, t, &c, c.body_});
    });
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->serial_ < y.collider->serial_;
    });
    return out.size();
}

size_t PhysicsWorld::overlap_sphere(const Vec3& center, float radius, uint32_t layer_mask, std::vector<Collider*>& out,
                                    bool hit_triggers) {
    out.clear();
    if (!(radius >= 0)) return 0;
    if (auto_sync_) sync_transforms();
    WorldShape probe;
    probe.type = ShapeType::Sphere;
    probe.center = center;
    probe.radius = radius;
    broadphase_->query(Aabb{center - Vec3(radius), center + Vec3(radius)}, layers::All, [&](Collider& c) {
        if (queryable(c, layer_mask, hit_triggers) && shapes_overlap(probe, c.shape_)) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return out.size();
}

}  // namespace zg
