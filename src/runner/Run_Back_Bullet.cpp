/*
 * Runs one pooled shot from launch to return. Init restores what the last hit switched off and
 * sets the shot moving; enabling the object arms the lifetime timer. A hit on an enemy stops the
 * shot, deals the damage and swaps that timer for a shorter one. Both timers share the _deActive
 * handle, so arming one requires killing the other first, and both end in ReturnToPool.
 */
#include "runner/Run_Back_Bullet.h"

#include "framework/ObjectPool.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Enemy.h"

void Run_Back_Bullet::awake() {
    if (!_rigid) _rigid = get_component<zg::Rigidbody>();
    if (!_myCollider) _myCollider = get_component<zg::Collider>();
}

void Run_Back_Bullet::on_enable() {
    engine().tweens().kill(_deActive);
    const zg::Ref<Run_Back_Bullet> self(this);
    _deActive = engine()
                    .tweens()
                    .delayed_call(kLifetime,
                                  [self] {
                                      // A shot that is already inactive when the time runs out is
                                      // not returned a second time.
                                      if (Run_Back_Bullet* b = self.get(); b && b->game_object().active_in_hierarchy())
                                          b->ReturnToPool();
                                  })
                    .set_target(&game_object())
                    .handle();
}

void Run_Back_Bullet::Init(const zg::Vec3& posShoot) {
    // Undoes the end of the previous flight: on_trigger_enter left hit_ set, the collider off and
    // the first child hidden, and a reused shot would otherwise be unseen and hit nothing.
    hit_ = false;
    if (game_object().child_count() > 0) game_object().child(0)->set_active(true);
    if (zg::Collider* c = _myCollider.get()) c->set_enabled(true);
    game_object().set_active(true);
    transform().set_position(posShoot);
    if (zg::Rigidbody* r = _rigid.get()) r->set_velocity({0, 0, -_speed});
}

void Run_Back_Bullet::on_trigger_enter(zg::Collider& other) {
    // hit_ lets a shot that touches two enemies at once hurt just the first one reported.
    if (hit_ || !other.game_object().compare_tag(Run_Enemy::kTag)) return;
    hit_ = true;
    if (zg::Rigidbody* r = _rigid.get()) r->set_velocity({0, 0, 0});
    if (zg::ParticleEffect* p = particleImpact.get()) p->play();
    // Without this a hit 2.4 s into the flight would be cut off 0.1 s later by the lifetime timer;
    // now the shot stays until 3.4 s.
    engine().tweens().kill(_deActive);
    if (Run_Enemy* e = other.game_object().get_component<Run_Enemy>()) e->Damage(kDamage);
    if (zg::Collider* c = _myCollider.get()) c->set_enabled(false);
    // Hides only the first child; the object itself stays active until kAfterHit has passed.
    if (game_object().child_count() > 0) game_object().child(0)->set_active(false);
    const zg::Ref<Run_Back_Bullet> self(this);
    _deActive = engine()
                    .tweens()
                    .delayed_call(kAfterHit,
                                  [self] {
                                      if (Run_Back_Bullet* b = self.get()) b->ReturnToPool();
                                  })
                    .set_target(&game_object())
                    .handle();
}

void Run_Back_Bullet::ReturnToPool() {
    if (zg::Rigidbody* r = _rigid.get()) r->set_velocity({0, 0, 0});
    if (ObjectPool* p = ObjectPool::instance()) p->Return(&game_object());
}
