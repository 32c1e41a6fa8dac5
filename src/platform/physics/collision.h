#pragma once
// What the physics step tells game code about a solid contact, and what ray casts return.
#include "platform/math.h"

namespace zg {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // points from the other collider towards this one
    float separation = 0;  // negative while the shapes interpenetrate
};

// A solid contact as one side sees it: `collider` and `rigidbody` are the other side's. Valid only
// during the call that receives it.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body; nullptr for a static collider
    Collider* this_collider = nullptr;  // ours (useful when a body has several colliders)
    // Our body's velocity minus the other's, before the contact took any of it away.
    Vec3 relative_velocity{0};
    // One point per contact; on exit there are none.
    ContactPoint contact;
    int contact_count = 0;

    const Vec3& normal() const { return contact.normal; }
    const Vec3& point() const { return contact.point; }
    // The other collider's object.
    GameObject& game_object() const;
};

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
};

}  // namespace zg
