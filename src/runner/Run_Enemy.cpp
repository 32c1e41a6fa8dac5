/*
 * Runs one enemy from its reset to its return to the pool. Damage from hits, a touch on a member,
 * or reaching the squad's centre all lead to Die, which takes the enemy off the level controller's
 * list and gives the object back after its death animation. Init must run each time the object is
 * reused, since dead_ and the disabled collider stay as the last life left them. A chaser also
 * needs SetDataChase, and moves only once Chase has been called.
 */
#include "runner/Run_Enemy.h"

#include <algorithm>

#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/scene3d/character_model.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Ally.h"
#include "runner/Run_AnimControl.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"
#include "runner/runner_layers.h"

namespace {
const zg::Color kHitRed{1, 0, 0, 1};
}

void Run_Enemy::awake() {
    Run_Base_Character::awake();
    _collider = get_component<zg::Collider>();
}

void Run_Enemy::Init() {
    game_object().set_layer(runner_layers::enemy);
    if (zg::Collider* c = _collider.get()) c->set_enabled(true);
    dead_ = false;
    _isChase = false;
    if (zg::CharacterModel* m = skinnedMeshRenderer.get()) m->set_flash(0.0f);
    if (Run_AnimControl* a = animControl.get()) a->PlayAnim(Run_StatePlayer::Idle);
    // Refills from hp, so a lower or raised health from the last life does not carry over.
    _curHp = hp;
}

void Run_Enemy::Damage(float dmg) {
    if (dead_) return;
    if (zg::CharacterModel* m = skinnedMeshRenderer.get()) m->set_flash(1.0f, kHitRed);
    _curHp -= dmg;
    if (_curHp <= 0.0f) {
        // The collider goes off before the death, so a dying enemy takes no further touches while
        // its animation plays.
        if (zg::Collider* c = _collider.get()) c->set_enabled(false);
        Die();
    } else {
        // A new hit restarts the count, so the red stays for the full 8 frames after the latest
        // hit instead of being cut short by an earlier one.
        stop_sequence(flicker_);
        flicker_ = start_sequence(Flicker());
    }
}

zg::Sequence Run_Enemy::Flicker() {
    for (int i = 0; i < kFlickerFrames; ++i) co_await zg::next_frame();
    if (zg::CharacterModel* m = skinnedMeshRenderer.get()) m->set_flash(0.0f);
}

void Run_Enemy::Die() {
    // A second death (a bullet and a member in the same step) changes nothing.
    if (dead_) return;
    // Set before anything else, so a call that comes back into Damage or Die from the steps below
    // returns at once.
    dead_ = true;
    // Ends the approach tween the level controller puts on a chaser; otherwise the body would keep
    // sliding while it dies.
    engine().tweens().kill(&game_object());
    if (Run_LevelController* lc = Run_LevelController::Instance) std::erase(lc->enemies, zg::Ref<Run_Enemy>(this));
    _isChase = false;
    if (zg::ParticleEffect* p = particleDie.get()) p->play();
    const zg::Ref<zg::GameObject> self(&game_object());
    const auto give_back = [self] {
        ObjectPool* p = ObjectPool::instance();
        if (p && self) p->Return(self.get());
    };
    Run_AnimControl* a = animControl.get();
    if (a && game_object().active_in_hierarchy()) {
        a->_curState = Run_StatePlayer::None;  // a death always plays, whatever was asked before
        a->PlayAnim(Run_StatePlayer::Die, give_back);
    } else if (game_object().active_in_hierarchy()) {
        give_back();
    }
    // The killing hit turned the model red but started no flicker to clear it, so it is cleared
    // here.
    if (zg::CharacterModel* m = skinnedMeshRenderer.get()) m->set_flash(0.0f);
}

void Run_Enemy::on_trigger_enter(zg::Collider& other) {
    if (dead_ || !other.game_object().compare_tag(Run_Ally::kTagMember)) return;
    Run_Control* squad = Run_Control::Instance;
    Run_Ally* member = other.game_object().get_component<Run_Ally>();
    if (squad && member && !squad->immortal) {
        // Every touch of one step is delivered: a member another chaser took in this step is
        // gone, and this chaser runs on to the next one, so each chaser costs the squad one.
        if (!squad->RemoveAlly(*member, true)) return;
        if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->runAllyDie, 0.7f);
    }
    // Also reached when the squad is immortal: the enemy is spent and no member is lost.
    AttackPlayer(false);
}

// With isStop the attack animation plays first and the death follows at its end; without it, or
// with no animation control, the enemy dies at once.
void Run_Enemy::AttackPlayer(bool isStop) {
    if (zg::Collider* c = _collider.get()) c->set_enabled(false);
    if (!isStop) {
        Die();
        return;
    }
    const zg::Ref<Run_Enemy> self(this);
    if (Run_AnimControl* a = animControl.get())
        a->PlayAnim(Run_StatePlayer::Attack, [self] {
            if (Run_Enemy* e = self.get()) e->Die();
        });
    else
        Die();
}

void Run_Enemy::SetDataChase() {
    transform().set_local_euler_angles({0, 0, 0});
    if (Run_Control* squad = Run_Control::Instance) {
        // Taken as an absolute value, so a negative squad speed still gives a usable chase speed.
        _speed = std::abs(squad->speed);
        _target = &squad->game_object();
    }
    if (Run_AnimControl* a = animControl.get()) a->PlayAnim(Run_StatePlayer::Run);
}

void Run_Enemy::update() {
    if (!_isChase || dead_) return;
    zg::GameObject* target = _target.get();
    if (!target) return;
    // The pace is drawn anew each frame, which makes chasers surge and lag. With _speed 10, r lies
    // between 1 and 10, and the doubling below gives 2 to 20 units a second, about 11 on average.
    const float r = engine().random().range(0.1f * _speed, _speed);
    const float step = engine().time().delta_time * r * 2.0f;
    const zg::Vec3 to = target->transform().position();
    transform().set_position(zg::math::move_towards(transform().position(), to, step));
    // A chaser that gets into the middle of the squad has met it, though it may stand between
    // the members of a last-stand row and behind their shots: it takes a member as a touch does.
    if (glm::distance(transform().position(), to) > kReachDistance) return;
    Run_Control* squad = Run_Control::Instance;
    if (squad && &squad->game_object() == target && !squad->immortal && !squad->allies.empty()) {
        // Finds the member closest to the squad's centre, skipping empty references; the first one
        // found is taken whatever its distance.
        Run_Ally* nearest = nullptr;
        float best = 0.0f;
        for (const auto& m : squad->allies) {
            Run_Ally* a = m.get();
            if (!a) continue;
            const float d = glm::distance(a->transform().position(), to);
            if (!nearest || d < best) nearest = a, best = d;
        }
        // Removal waits until the loop is over, so the list is not changed while it is being
        // walked.
        if (nearest) squad->RemoveAlly(*nearest, true);
    }
    AttackPlayer(false);
}
