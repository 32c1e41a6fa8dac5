/*
 * Flies a reusable projectile at its target, damages one foe on contact, then fades and hides the
 * object. Launch resets what the last flight left behind, update steers towards the live target
 * each frame, and on_trigger_enter deals the damage. trigger_target links them: a hit sets it, and
 * further contacts are ignored until the next Launch.
 */
#include "battle/Projectile.h"

#include "battle/Ally.h"
#include "battle/BattleUnit.h"
#include "battle/Enemy.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"

namespace {
constexpr float kSamePoint = 0.00001f;
}

void Projectile::awake() {
    rig = get_component<zg::Rigidbody>();
    // Kept because the fade shrinks the object to 0 and Launch has to restore its size.
    scale = transform().local_scale();
}

bool Projectile::shown() const { return game_object().active_self(); }

void Projectile::Launch(bool team, const zg::Vec3& startpos, int32_t dmg, float spd) {
    trigger_target = false;
    damage = dmg;
    allyteam = team;
    speed = spd;
    transform().set_position(startpos);
    game_object().set_active(true);
    // The old fade must end before the scale is restored, or it would go on shrinking the new
    // shot. The old sequence is stopped below for the same reason: it would hide the object in
    // mid-flight.
    engine().tweens().kill(&game_object());
    transform().set_local_scale(scale);
    stop_all_sequences();
    if (zg::Rigidbody* r = rig.get()) {
        r->set_constraints(zg::Rigidbody::FreezeRotationX | zg::Rigidbody::FreezeRotationZ);
        r->set_velocity(zg::Vec3(0.0f));  // nothing of the last flight carries into this one
    }
}

void Projectile::Return() {
    ForgetTarget();
    game_object().set_active(false);
}

void Projectile::update() {
    BattleUnit* t = LiveTarget();
    if (!t) return;  // no foe left: keeps its last velocity
    const zg::Vec3 pos = transform().position();
    const zg::Vec3 to_aim = t->AimPoint() - pos;
    const float distance = glm::length(to_aim);
    // Below kSamePoint the direction is zero, which avoids dividing by a zero distance.
    const zg::Vec3 direction = distance < kSamePoint ? zg::Vec3(0.0f) : to_aim / distance;
    if (zg::Rigidbody* r = rig.get()) r->set_velocity(direction * (speed / kTunedFrameRate));
    const zg::Vec3 target_pos = t->transform().position();
    if (glm::length(target_pos - pos) >= kSamePoint) transform().look_at(target_pos);
}

void Projectile::on_trigger_enter(zg::Collider& other) {
    if (trigger_target) return;
    zg::GameObject& o = other.game_object();
    const zg::Vec3 pos = transform().position();
    if (allyteam) {
        if (!o.compare_tag("enemy")) return;
        Enemy* e = o.get_component<Enemy>();
        if (!e || e->dead) return;
        // Set before the damage, so a contact raised while it is dealt cannot hit again.
        trigger_target = true;
        e->TakeDamageByArrow(damage, pos);
    } else {
        if (!o.compare_tag("ally")) return;
        Ally* a = o.get_component<Ally>();
        if (!a || a->dead) return;
        trigger_target = true;
        a->TakeDamageByArrow(damage, pos);
        if (PlaysEndParticle())
            if (zg::ParticleEffect* p = endParticale.get()) p->play();
    }
    start_sequence(IEFadeOut());
}

zg::Sequence Projectile::IEFadeOut() {
    // Freezing the position holds the projectile where it struck while it shrinks.
    if (zg::Rigidbody* r = rig.get())
        r->set_constraints(zg::Rigidbody::FreezePosition | zg::Rigidbody::FreezeRotationX |
                           zg::Rigidbody::FreezeRotationZ);
    engine().tweens().scale(game_object(), 0.0f, kFadeSeconds);
    co_await zg::wait_seconds(HideDelay());
    game_object().set_active(false);
}
