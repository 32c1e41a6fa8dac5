// Ray casts and overlap queries: the broadphase walks its trees for candidates, our exact tests
// decide, filtered by layer mask and trigger flag.
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_glue.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace zg {

namespace {

// Longest ray we trace; an "infinite" ray still needs an end point for the broadphase.
constexpr float kMaxRayLength = 1.0e6f;

// Sets up the fields the broadphase's ray walk reads.
void aim(btBroadphaseRayCallback& cb, const Vec3& d, float length) {
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
    }
    cb.m_lambda_max = length;
}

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
    struct Closest : btBroadphaseRayCallback {
        Vec3 origin, dir;
        float best;
        uint32_t mask;
        bool triggers;
        Collider* hit = nullptr;
        Vec3 normal{0};
        bool process(const btBroadphaseProxy* proxy) override {
            Collider* c = collider_of(proxy);
            if (!queryable(*c, mask, triggers)) return true;
            float t;
            Vec3 n;
            if (shape_raycast(c->shape_, origin, dir, best, t, n) &&
                (!hit || t < best || (t == best && c->serial_ < hit->serial_))) {
                best = t;
                hit = c;
                normal = n;
            }
            return true;
        }
    } cb;
    cb.origin = origin;
    cb.dir = direction / len;
    cb.best = std::min(max_distance, kMaxRayLength);
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    aim(cb, cb.dir, cb.best);
    broadphase_->rayTest(to_bt(origin), to_bt(origin + cb.dir * cb.best), cb);
    if (!cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.distance = cb.best;
    hit.point = origin + cb.dir * cb.best;
    hit.normal = cb.normal;
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->body_;
    return hit;
}

size_t PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, uint32_t layer_mask,
                                 std::vector<RaycastHit>& out, bool hit_triggers) {
    out.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(max_distance > 0)) return 0;
    if (auto_sync_) sync_transforms();
    struct All : btBroadphaseRayCallback {
        Vec3 origin, dir;
        float reach;
        uint32_t mask;
        bool triggers;
        std::vector<RaycastHit>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            Collider* c = collider_of(proxy);
            if (!queryable(*c, mask, triggers)) return true;
            float t;
            Vec3 n;
            if (shape_raycast(c->shape_, origin, dir, reach, t, n))
                out->push_back(RaycastHit{origin + dir * t, n, t, c, c->body_});
            return true;
        }
    } cb;
    cb.origin = origin;
    cb.dir = direction / len;
    cb.reach = std::min(max_distance, kMaxRayLength);
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    cb.out = &out;
    aim(cb, cb.dir, cb.reach);
    broadphase_->rayTest(to_bt(origin), to_bt(origin + cb.dir * cb.reach), cb);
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
    struct Overlaps : btBroadphaseAabbCallback {
        WorldShape probe;
        uint32_t mask;
        bool triggers;
        std::vector<Collider*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            Collider* c = collider_of(proxy);
            if (queryable(*c, mask, triggers) && shapes_overlap(probe, c->shape_)) out->push_back(c);
            return true;
        }
    } cb;
    cb.probe.type = ShapeType::Sphere;
    cb.probe.center = center;
    cb.probe.radius = radius;
    cb.mask = layer_mask;
    cb.triggers = hit_triggers;
    cb.out = &out;
    broadphase_->aabbTest(to_bt(center - Vec3(radius)), to_bt(center + Vec3(radius)), cb);
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return out.size();
}

}  // namespace zg
