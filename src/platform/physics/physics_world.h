#pragma once
// The physics world: the broadphase (one bounding-box tree per layer and a table of candidate
// pairs, broadphase.h) finds which colliders' boxes overlap and narrows ray casts; exact shape
// tests decide contacts, and a small step moves bodies.
//
// One fixed step, in order:
//   1. bodies: kinematic ones go to their move_position targets; dynamic ones take gravity, forces
//      and drag, integrate velocity (frozen axes held) and write their pose to the Transform
//   2. colliders whose Transform, shape or body changed are brought up to date in the broadphase
//   3. the broadphase's candidate pairs, then exact tests; a dynamic body is pushed out of the
//      solid colliders it overlaps and loses its velocity into them, and the pushes are written
//      to the Transforms
//   4. events: trigger and collision enter / stay / exit, in the order the contacts began (pairs
//      that begin in the same step in the order their colliders joined the world)
//
// Which pairs produce events (both colliders in the world, their layers set to interact), as game
// code written for phone engines expects:
//   - a trigger with any collider, trigger or solid, when at least one of the two has a body
//     (kinematic will do): a trigger zone resting on static ground hears nothing of it;
//   - two solid colliders when at least one has a dynamic (non-kinematic) body.
// Two colliders of the same object or of the same body never pair. A collider leaves the world
// when it is disabled or its object deactivated, and takes part in no step after it is destroyed:
// its pairs end without exit events. Every event a step found is delivered, to the components
// active and enabled at that moment, even if an earlier hook of the step destroyed its object.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/layers.h"
#include "platform/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"

namespace zg {

class Broadphase;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld {
public:
    // Every layer but IgnoreRaycast.
    static constexpr uint32_t kDefaultRaycastLayers = ~layers::bit(layers::IgnoreRaycast);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Called by the frame loop with the frame's game time: runs as many fixed steps of
    // engine.time().fixed_delta_time as have come due, at most max_steps_per_frame (time beyond that
    // is dropped, so a long stall slows the game down instead of spiralling).
    void advance(float game_dt);
    // One fixed step of `dt` seconds.
    void step(float dt);
    int max_steps_per_frame() const { return max_steps_; }
    void set_max_steps_per_frame(int steps) { max_steps_ = steps < 1 ? 1 : steps; }
    uint64_t step_count() const { return step_count_; }

    const Vec3& gravity() const { return gravity_; }
    void set_gravity(const Vec3& g) { gravity_ = g; }
    // The layer collision matrix: whether colliders on layers a and b pair at all (both ways).
    // Every pair of layers interacts by default. Ray casts use their own mask, not the matrix.
    void set_layer_collision(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;
    // Solid colliders closer than this count as touching (so a body resting on a floor stays in
    // contact); bodies are pushed only out of real overlaps.
    float contact_offset() const { return contact_offset_; }
    void set_contact_offset(float offset) { contact_offset_ = offset < 0 ? 0 : offset; }

    // Closest collider hit by a ray from `origin` along `direction` (any length). Colliders the ray
    // starts inside are not hit.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance = INFINITY,
                                      uint32_t layer_mask = kDefaultRaycastLayers, bool hit_triggers = true);
    // Every collider the ray hits, one hit each, nearest first; replaces the contents of `out`.
    size_t raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, uint32_t layer_mask,
                       std::vector<RaycastHit>& out, bool hit_triggers = true);
    // Colliders overlapping a sphere, in the order they entered the world; replaces `out`.
    size_t overlap_sphere(const Vec3& center, float radius, uint32_t layer_mask, std::vector<Collider*>& out,
                          bool hit_triggers = true);

    // Queries see colliders where their Transforms are now: each one first brings colliders moved
    // since the last step up to date, a scan of every collider (about 4 us for 1,100). Code that
    // casts many rays per frame can turn this off and call sync_transforms() after moving things;
    // queries then see the world as of the last step or sync.
    bool auto_sync_transforms() const { return auto_sync_; }
    void set_auto_sync_transforms(bool on) { auto_sync_ = on; }
    void sync_transforms();

    size_t collider_count() const { return colliders_.size(); }
    size_t body_count() const { return bodies_.size(); }
    // Pairs touching after the last step, and candidate pairs the broadphase holds.
    size_t contact_count() const { return contacts_.touching_count(); }
    size_t broadphase_pair_count() const;

private:
    friend class Collider;
    friend class Rigidbody;

    // Broadphase category of a collider, bits of what decides which pairs it can make at all.
    enum Category : uint8_t { HasBody = 1, DynamicBody = 2, IsTrigger = 4 };
    static bool can_pair(uint8_t a, uint8_t b) {
        const uint8_t either = a | b;
        if (!(either & HasBody)) return false;
        return (either & IsTrigger) || (either & DynamicBody);
    }

    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_body(Rigidbody& b);
    void remove_body(Rigidbody& b);
    void bodies_changed() { ++body_epoch_; }
    // Brings one collider's shape, body and broadphase box up to date with its Transform.
    void sync(Collider& c);
    void sync_for_step();
    static Rigidbody* find_body(const GameObject& object);
    // The broadphase box of a collider whose shape left its old one: the bounds plus a margin,
    // stretched along its body's motion so that a steadily moving collider seldom needs a new one.
    Aabb fat_bounds(const Collider& c, const Aabb& tight) const;
    // Adds the pairs a collider can make with the colliders whose boxes overlap its box.
    void find_partners(Collider& c, int layer);

    void integrate_bodies(float dt);
    void find_contacts();
    void push_apart(const Collider& a, const Collider& b, const ShapeContact& contact);
    void apply_pushes();
    bool pair_allowed(const Collider& a, const Collider& b) const;
    static bool same_holder(const Collider& a, const Collider& b);

    Engine& engine_;
    std::unique_ptr<Broadphase> broadphase_;

    // Every collider in the world with the Transform version it was last brought up to date at, so
    // the scan before a query reads one Transform per collider and nothing else.
    struct Entry {
        Collider* collider;
        const Transform* transform;
        uint32_t version;
    };
    std::vector<Entry> colliders_;
    std::vector<Rigidbody*> bodies_;
    ContactTracker contacts_{body_epoch_};
    uint32_t matrix_[layers::Count];
    Vec3 gravity_{0, -9.81f, 0};
    float contact_offset_ = 0.01f;
    float aabb_margin_ = 0.2f;
    static constexpr float kLookaheadSteps = 10.0f;  // of a body's motion in its broadphase box
    float step_dt_ = 1.0f / 60.0f;                   // length of the last step
    double accumulator_ = 0;
    int max_steps_ = 5;
    uint64_t step_count_ = 0;
    uint32_t next_serial_ = 0;
    uint32_t body_epoch_ = 1;
    uint32_t scanned_epoch_ = 0;  // body_epoch_ at the last full scan
    uint32_t pair_epoch_ = 1;     // counts changes of the collision matrix
    bool shapes_dirty_ = true;    // a collider's dimensions or flags changed since the last scan
    bool in_step_ = false;
    bool auto_sync_ = true;
};

}  // namespace zg
