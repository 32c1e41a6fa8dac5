#pragma once
// Small bridges between our types and Bullet's, for the physics sources only.
#include <btBulletCollisionCommon.h>

#include "platform/math.h"

namespace zg {

class Collider;

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Every proxy in our world belongs to a collider's Bullet object, whose user pointer is the collider.
inline Collider* collider_of(const btBroadphaseProxy* proxy) {
    return static_cast<Collider*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

}  // namespace zg
