/*
 * Drives one ally through the run and hands it over to the board. Init() makes it a waiting
 * recruit, JoinPlayer() takes it into the squad, SetMove() and update() slide it to its place, and
 * Shoot() starts its firing loop. It ends either in Die(), which sends it back to the pool, or in
 * Complete(), which passes control to battleUnit. ActiveAlly() is the switch between the two
 * roles. _isMove and _isShoot are polled by update() and LoopShoot(), so clearing them is how the
 * other methods stop movement and fire.
 */
#include "runner/Run_Ally.h"

#include <algorithm>
#include <cmath>

#include "battle/Ally.h"
#include "core/game_layers.h"
#include "framework/ObjectPool.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/scene3d/character_model.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_AnimControl.h"
#include "runner/Run_Back_Bullet.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"
#include "runner/runner_layers.h"

namespace {

// Interpolates direction and length separately, as a spherical blend of two position vectors.
zg::Vec3 slerp_position(const zg::Vec3& a, const zg::Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so the blend is a straight line.
    if (la < 1e-6f || lb < 1e-6f) return zg::math::lerp(a, b, t);
    const zg::Vec3 da = a / la, db = b / lb;
    const float cos_angle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cos_angle);
    zg::Vec3 dir;
    // Nearly parallel directions would divide by a sine close to 0 in the general case below, and
    // a straight blend is as good there.
    if (angle < 1e-4f) {
        dir = glm::normalize(zg::math::lerp(da, db, t));
    } else if (angle > 3.14159f - 1e-3f) {
        // Opposite directions: turn about any axis at right angles to them.
        zg::Vec3 axis = glm::cross(da, zg::Vec3(0, 1, 0));
        // A vector along the y axis gives a zero cross product with it, so the x axis stands in.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(da, zg::Vec3(1, 0, 0));
        axis = glm::normalize(axis);
        const float th = angle * t;
        dir = da * std::cos(th) + glm::cross(axis, da) * std::sin(th);
    } else {
        const float s = std::sin(angle);
        // Halfway from (2, 0, 0) to (0, 0, 4) both weights are 0.707, and the length blends to 3,
        // giving about (2.12, 0, 2.12): an arc, where a straight blend would give (1, 0, 2).
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return dir * zg::math::lerp(la, lb, t);
}

}  // namespace

void Run_Ally::awake() {
    Run_Base_Character::awake();
    for (const auto& c : game_object().components())
        if (auto* box = dynamic_cast<zg::BoxCollider*>(c.get()); box && box->is_trigger()) {
            // The first trigger box is the one used on the track. Its authored centre and size are
            // kept because SetCollider() overwrites them and Complete() puts them back.
            _colliderTrigger = box;
            _initCenter = box->center();
            _initSize = box->size();
            break;
        }
}

void Run_Ally::start() {
    if (Run_AnimControl* a = animControl.get()) _posShoot = a->GetHand();
}

// Undoes what an earlier life may have left behind, since Die() returns the object to a pool:
// flags, trigger, tag, layer, scale and shadow are all set again.
void Run_Ally::Init() {
    if (zg::GameObject* s = shadow.get()) s->set_active(true);
    for (const auto& c : game_object().components())
        if (auto* box = dynamic_cast<zg::BoxCollider*>(c.get()); box && !box->is_trigger()) box->set_enabled(false);
    ActiveAlly(false);
    _isMove = false;
    _isShoot = false;
    Idle();
    if (zg::BoxCollider* box = _colliderTrigger.get()) box->set_enabled(true);
    game_object().set_tag(kTagWait);
    game_object().set_layer(runner_layers::recruit);
    transform().set_local_scale(_scaleInit);
    if (zg::GameObject* g = gun.get()) {
        // The gun shows only when a squad exists and is not in its forward mode.
        const Run_Control* squad = Run_Control::Instance;
        g->set_active(squad && !squad->forward);
    }
}

void Run_Ally::ActiveAlly(bool active) {
    if (zg::GameObject* a = animObject.get()) a->transform().set_local_euler_angles({0, 0, 0});
    for (const auto& g : gameMerge)
        if (g) g->set_active(active);
    // One of the squad's crowd on the track, a unit of its own on the board.
    if (zg::CharacterModel* m = figure.get()) m->set_crowd(!active);
    // This component and the battle unit are enabled in opposition, so the two do not drive the
    // same object at once.
    set_enabled(!active);
    if (Ally* unit = battleUnit.get()) {
        unit->set_enabled(active);
        // While it runs, the board's colliders stay out of the track's contacts; once it is a
        // unit, they wait for its cell (the hand-over): hundreds of units standing on the
        // squad's centre would otherwise all touch one another until then.
        SetBoardColliders(false);
    }
}

void Run_Ally::Idle() {
    if (Run_AnimControl* a = animControl.get()) a->PlayAnim(Run_StatePlayer::Idle);
}
void Run_Ally::Run() {
    if (Run_AnimControl* a = animControl.get()) a->PlayAnim(Run_StatePlayer::Run);
}
void Run_Ally::Attack() {
    if (Run_AnimControl* a = animControl.get()) a->PlayAnim(Run_StatePlayer::Attack);
}

void Run_Ally::Shadow(bool active) {
    if (zg::GameObject* s = shadow.get()) s->set_active(active);
}

void Run_Ally::JoinPlayer() {
    // Leaves the level's list of allies first, and takes on the squad's current run animation only
    // if the squad is moving.
    if (Run_LevelController* lc = Run_LevelController::Instance) std::erase(lc->runAllies, zg::Ref<Run_Ally>(this));
    if (Run_Control* squad = Run_Control::Instance; squad && squad->CheckMove()) {
        if (Run_AnimControl* a = animControl.get())
            a->PlayAnim(squad->forward ? Run_StatePlayer::Run : Run_StatePlayer::RunBack);
    }
    engine().tweens().local_rotate(game_object(), {0, 0, 0}, kTurnToSquadSeconds);
    game_object().set_tag(kTagMember);
}

void Run_Ally::SetCollider(const zg::Vec3& center, const zg::Vec3& size) {
    if (zg::BoxCollider* box = _colliderTrigger.get()) {
        box->set_center(center);
        box->set_size(size);
    }
}

// Records the start and target in local space. Called again during a move, it restarts the blend
// from wherever the ally stands.
void Run_Ally::SetMove(const zg::Vec3& target) {
    _cachePos = transform().local_position();
    _time = 0.0f;
    _target = target;
    start_sequence(DelayMove());
}

zg::Sequence Run_Ally::DelayMove() {
    co_await zg::next_frame();
    // Raised a frame after SetMove(), so a move from rest does not begin in the frame that asked
    // for it.
    _isMove = true;
}

void Run_Ally::update() {
    if (!_isMove) return;
    const zg::Vec3 p = slerp_position(_cachePos, _target, std::clamp(_time, 0.0f, 1.0f));
    transform().set_local_position(p);
    // Advances by a fixed step per update, not by elapsed time, so a move's length is counted in
    // frames. Once _time reaches 1 the clamp above holds the blend at the target, and the distance
    // test ends the move.
    _time += kMoveStep;
    if (glm::distance(p, _target) < 0.01f) _isMove = false;
}

void Run_Ally::Shoot() {
    // Repeated calls while firing are ignored, so they do not stack further loops.
    if (_isShoot) return;
    _isShoot = true;
    start_sequence(LoopShoot());
}

zg::Sequence Run_Ally::LoopShoot() {
    // A figure without a hand bone never fires: its loop waits for one.
    co_await zg::wait_until([this] { return static_cast<bool>(_posShoot) || !_isShoot; });
    // Checked once per interval: a cleared flag, a deactivated object or a disabled component ends
    // the loop before its next shot.
    while (_isShoot && game_object().active_in_hierarchy() && enabled()) {
        const zg::Vec3 hand = _posShoot ? _posShoot->transform().position() : transform().position();
        if (zg::ParticleEffect* m = gunMuzzel.get()) {
            m->transform().set_position(hand);
            m->play();
        }
        if (ObjectPool* pool = ObjectPool::instance())
            if (zg::GameObject* o = pool->Get(pool->runBullet))
                if (Run_Back_Bullet* b = o->get_component<Run_Back_Bullet>()) b->Init(hand);
        co_await zg::wait_seconds(kShootInterval);
    }
}

// Switching on leaves the choice of collider to the unit, through UseFightCollider(false);
// switching off disables both its colliders directly.
void Run_Ally::SetBoardColliders(bool on) {
    Ally* unit = battleUnit.get();
    if (!unit) return;
    if (on) {
        unit->UseFightCollider(false);
        return;
    }
    if (zg::Collider* c = unit->pick_collider.get()) c->set_enabled(false);
    if (zg::Collider* c = unit->body_collider.get()) c->set_enabled(false);
}

// Stops contacts, movement and fire at once, but goes back to the pool only when the death
// animation ends. Without an animation control it is returned immediately.
void Run_Ally::Die() {
    if (zg::BoxCollider* box = _colliderTrigger.get()) box->set_enabled(false);
    SetBoardColliders(false);
    _isMove = false;
    _isShoot = false;
    ObjectPool* pool = ObjectPool::instance();
    // Moves out from under its present parent before the animation plays, so the dying figure no
    // longer follows it.
    if (pool) game_object().set_parent(&pool->game_object());
    if (zg::ParticleEffect* p = particleDie.get()) p->play();
    // The callback runs later, when the object or the pool may be gone, so it holds a Ref and
    // looks both up again.
    const zg::Ref<zg::GameObject> self(&game_object());
    if (Run_AnimControl* a = animControl.get()) {
        a->PlayAnim(Run_StatePlayer::Die, [self] {
            ObjectPool* p = ObjectPool::instance();
            if (p && self) p->Return(self.get());
        });
    } else if (pool) {
        pool->Return(&game_object());
    }
}

// The battle unit's colliders are still off when this returns, because ActiveAlly(true) disables
// them; SetBoardColliders(true) has to follow once the unit has its cell.
void Run_Ally::Complete() {
    Shadow(false);
    if (zg::GameObject* g = gun.get()) g->set_active(false);
    SetCollider(_initCenter, _initSize);
    // On the board the battle unit's own colliders do the picking and the fighting.
    if (zg::BoxCollider* box = _colliderTrigger.get()) box->set_enabled(false);
    ActiveAlly(true);
    // On the board's layer, where the drag picks units up.
    game_object().set_layer(game_layers::ally);
    game_object().set_tag(kTagMember);
    Idle();
    _isShoot = false;
    _isMove = false;
    // The board uses plain unit scale, where the track used _scaleInit.
    transform().set_local_scale(zg::Vec3(1.0f));
}
