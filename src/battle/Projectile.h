#pragma once
// What the two thrown projectiles share: the launch, the homing flight, the hit on the first living
// unit of the other side it touches, and the fade-out. ArrowAlly and ArrowEnemy hold the target of
// their own type and pick the nearest foe again when it is gone.
//
// Flight speed: the velocity is direction * speed / 60, the speed the game was tuned at 60 frames
// per second (speed 200 flies 3.33 units a second), so the flight is the same at any frame rate
// (a velocity of speed times the frame time would not be).
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

class BattleUnit;
namespace zg {
class Collider;
class ParticleEffect;
class Rigidbody;
}  // namespace zg

class Projectile : public zg::Component {
public:
    int32_t damage = 0;
    bool allyteam = true;         // launched by the player's side: hurts enemies
    bool trigger_target = false;  // a hit was registered; later contacts are ignored
    float speed = 0.0f;
    zg::Ref<zg::Rigidbody> rig;
    zg::Vec3 scale{1.0f};  // local scale as built, restored at every launch
    zg::Ref<zg::ParticleEffect> endParticale;

    static constexpr float kTunedFrameRate = 60.0f;
    static constexpr float kFadeSeconds = 0.9f;

    // Forgets the target and hides the projectile.
    void Return();
    // Flying or fading (shown and not yet hidden).
    bool shown() const;

    void awake() override;
    void update() override;
    void on_trigger_enter(zg::Collider& other) override;

protected:
    // Puts the projectile at `startpos`, shows it and frees it to fly.
    void Launch(bool allyteam, const zg::Vec3& startpos, int32_t damage, float speed);
    // The target, or the nearest living foe measured from here when it is none or dead.
    virtual BattleUnit* LiveTarget() = 0;
    virtual void ForgetTarget() = 0;
    // Seconds from the hit to hiding.
    virtual float HideDelay() const = 0;
    virtual bool PlaysEndParticle() const { return false; }

private:
    zg::Sequence IEFadeOut();
};
