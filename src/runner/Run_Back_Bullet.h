#pragma once
// A shot a member fires backwards at the chasers. It flies at 20 units/s towards -z, hurts the
// first enemy it meets by 0.2 and goes back to the pool 1 s later, or 2.5 s after it was fired
// when it meets nothing.
#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "runner/Run_Base_Character.h"

namespace zg {
class Collider;
class ParticleEffect;
class Rigidbody;
}  // namespace zg

class Run_Back_Bullet : public zg::Component {
public:
    static constexpr float _speed = 20.0f;
    static constexpr float kLifetime = 2.5f;
    static constexpr float kAfterHit = 1.0f;
    static constexpr float kDamage = 0.2f;

    zg::Ref<zg::Rigidbody> _rigid;
    zg::Ref<zg::Collider> _myCollider;
    zg::Ref<zg::ParticleEffect> particleImpact;

    void Init(const zg::Vec3& posShoot);

    void awake() override;
    void on_enable() override;
    void on_trigger_enter(zg::Collider& other) override;

private:
    void ReturnToPool();
    zg::TweenHandle _deActive;
    bool hit_ = false;
};
