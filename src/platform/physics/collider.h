#pragma once
// Base of the collider components. A collider takes part in the physics world while it is enabled
// and its object is active; its layer is its object's layer and its pose and scale come from its
// Transform. `is_trigger` colliders report overlaps and never block; solid ones block bodies.
#include "platform/component.h"
#include "platform/physics/collision.h"
#include "platform/physics/shape_geometry.h"

namespace zg {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    ShapeType shape_type() const { return type_; }
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& center);
    int layer() const;

    // The body that moves this collider: the enabled Rigidbody on its object or nearest parent.
    Rigidbody* attached_rigidbody() const;
    // Current world shape and its axis-aligned bounds.
    const WorldShape& world_shape() const;
    Aabb bounds() const { return shape_bounds(world_shape()); }
    // The point on the collider nearest to `world_point`; the point itself when it is inside.
    Vec3 closest_point(const Vec3& world_point) const { return shape_closest_point(world_shape(), world_point); }
    // Ray against this collider alone, whatever its layer or world membership.
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit) const;
    // In the physics world now (enabled, on an active object).
    bool in_world() const { return serial_ != 0; }

protected:
    explicit Collider(ShapeType type) : type_(type) {}
    // Scaled dimensions of the shape. `out` arrives with its centre and axes set; `scale` is the
    // object's world scale along its own axes.
    virtual void fill_shape(const Vec3& scale, WorldShape& out) const = 0;
    // Derived classes call this when a dimension changes.
    void shape_changed();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Broadphase;

    void on_enable() final;
    void on_disable() final;
    void build_world_shape(WorldShape& out) const;

    ShapeType type_;
    bool trigger_ = false;
    Vec3 center_{0};

    // Kept by the physics world while the collider is in it; the first few are read for every
    // candidate pair, so they sit together.
    uint32_t serial_ = 0;        // registration order; 0 while out of the world
    uint8_t category_ = 0;       // broadphase category (see PhysicsWorld)
    uint8_t layer_ = 0;          // the object's layer, as of the last step
    bool leaving_ = false;       // destroyed (pending), as of the last step
    Rigidbody* body_ = nullptr;  // cached attached body
    mutable WorldShape shape_;
    mutable bool shape_dirty_ = true;
    mutable uint32_t synced_version_ = 0;
    int32_t index_ = -1;  // slot in the world's collider list
    uint32_t body_epoch_ = 0;
    uintptr_t hierarchy_key_ = 0;  // identifies the chain of parents the body was found on
    int32_t contact_count_ = 0;    // live contact records that name this collider
    int32_t first_pair_ = -1;      // the first of its broadphase pairs, or -1
    Aabb bounds_;                  // the shape's bounds (a solid's grown by the contact offset)
    Aabb fat_bounds_;              // what the broadphase holds: the bounds plus a margin
    int32_t leaf_ = -1;            // its leaf in the broadphase tree of its layer
    uint8_t tree_ = 0;             // the layer of that tree
    uint32_t query_epoch_ = 0;     // the world's pair-rule epoch its partners were last looked up in
};

}  // namespace zg
