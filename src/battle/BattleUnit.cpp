/*
 * Carries the fight steps that do not depend on the side. FindParts has to come before
 * FindThrowPosition, which looks for the hand under the animator found there. BuildHitQueue fills
 * the queue that PlayNextHitEffect rotates. The other helpers are called during play, and each
 * leaves out the step whose template part is missing.
 */
#include "battle/BattleUnit.h"

#include <algorithm>
#include <cmath>

#include "battle/HpFill.h"
#include "battle/LevelBonus.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"

namespace {
// The right-hand bone of the authored rigs, under the animator's object. Our figures have no
// bone objects, so a template may hold only the last bone, directly under the animator's object.
constexpr const char* kRightHandPath =
    "Armature.001/hong/bung/nguc/quai xanh phai/bap tay phai/cang tay phai/ban tay phai/ban tay phai_end";
constexpr const char* kRightHandName = "ban tay phai_end";
constexpr const char* kHeadName = "dau_end";
constexpr float kHpFillSeconds = 0.2f;
}  // namespace

void BattleUnit::Face(const zg::Vec3& target) {
    zg::GameObject* b = body.get();
    if (!b) return;
    const zg::Vec3 from = transform().position();
    // x goes first so that yaw 0 looks along +z: a target 3 units along +x and level in z gives
    // atan2(3, 0) = 90 degrees. Height is ignored, so the model never tilts.
    const float a = glm::degrees(std::atan2(target.x - from.x, target.z - from.z));
    b->transform().set_euler_angles({0.0f, a, 0.0f});
}

float BattleUnit::ClipLength(const std::string& state) const {
    const zg::Animator* a = anim.get();
    return a ? a->clip_length(state) : 0.0f;
}

const std::string& BattleUnit::RandomAttack() const {
    // Static because the method returns a reference, which must outlive the call; PlayState
    // ignores an empty name.
    static const std::string none;
    if (attacks.empty()) return none;
    // The upper bound of range is exclusive, so the size itself is never drawn.
    return attacks[static_cast<size_t>(engine().random().range(0, static_cast<int>(attacks.size())))];
}

void BattleUnit::PlayNextHitEffect() {
    if (atk_par_queue.empty()) return;
    zg::Ref<zg::ParticleEffect> p = atk_par_queue.pop_front();
    if (zg::ParticleEffect* e = p.get()) e->play();
    atk_par_queue.push_back(p);
}

zg::Vec3 BattleUnit::AimPoint() const {
    // From the bar, where the fill sits when full: the fill's box slides towards its left end as
    // it empties, and the aim must not drift sideways off a wounded unit.
    if (const HpFill* f = hp_fill.get()) {
        const zg::GameObject* bar = f->game_object().parent();
        const zg::Vec3 at = bar ? bar->transform().position() : f->transform().position();
        return at - zg::Vec3(0.0f, aim_drop, 0.0f);
    }
    return transform().position();
}

void BattleUnit::PlayState(const std::string& state) {
    if (zg::Animator* a = anim.get(); a && !state.empty()) a->play(state, 0, 0.0f);
}

void BattleUnit::ShowHpBar(bool show) {
    if (HpFill* f = hp_fill.get())
        if (zg::GameObject* bar = f->game_object().parent()) bar->set_active(show);
}

void BattleUnit::AnimateHpFill() {
    HpFill* f = hp_fill.get();
    if (!f || hp <= 0) return;
    // Cast before dividing, as integer division would give 0 for any wounded unit. The clamp
    // covers overkill: -20 of 100 hit points gives 0, not -0.2.
    const float to = std::clamp(static_cast<float>(curhp) / static_cast<float>(hp), 0.0f, 1.0f);
    zg::TweenManager& tweens = engine().tweens();
    // A second hit within the 0.2 s would otherwise leave two tweens writing the same fill. The
    // new one starts from the fill as it stands, so the bar does not jump.
    tweens.kill(f);
    zg::Ref<HpFill> ref(f);
    tweens.value<float>(
        f, [ref] { return ref ? ref->fill_amount() : 0.0f; },
        [ref](const float& v) {
            if (ref) ref->set_fill_amount(v);
        },
        to, kHpFillSeconds);
}

void BattleUnit::UseFightCollider(bool fight) {
    if (zg::Collider* c = pick_collider.get()) c->set_enabled(!fight);
    if (zg::Collider* c = body_collider.get()) c->set_enabled(fight);
}

float BattleUnit::FrameTime() const { return engine().time().delta_time; }

void BattleUnit::Victory() {
    // Enemy::Dead reads this flag and then leaves out the die state.
    win = true;
    if (zg::Animator* a = anim.get(); a && a->has_state(victory)) PlayState(victory);
}

void BattleUnit::WalkTowards(const zg::Vec3& goal) {
    // PlayState restarts a clip from its beginning, so calling it every frame would hold the walk
    // on its first pose.
    if (zg::Animator* a = anim.get(); a && !a->is_in_state(walk)) PlayState(walk);
    Face(goal);
    const zg::Vec3 pos = transform().position();
    const zg::Vec3 to_goal = goal - pos;
    const float distance = glm::length(to_goal);
    const float step = move_speed * FrameTime();
    // With 10 units to go and a step of 0.5, the unit moves 0.5 / 10 of the way. The first branch
    // also takes a distance of zero, which keeps the division from running on it.
    transform().set_position(distance <= step ? goal : pos + to_goal * (step / distance));
}

void BattleUnit::ClearAimLine() {
    if (zg::LineRenderer* l = line.get(); l && l->position_count() > 0) l->set_position_count(0);
}

void BattleUnit::DrawAimLine(const zg::Vec3& target) {
    if (!LevelBonus::playing()) return;
    zg::LineRenderer* l = line.get();
    if (!l) return;
    if (l->position_count() != 2) l->set_position_count(2);
    if (zg::GameObject* h = head.get()) l->set_position(0, h->transform().position());
    l->set_position(1, target + kAimLineLift);
}

// Moves only the start point; the end stays where DrawAimLine last put it.
void BattleUnit::FollowAimLine() {
    if (!LevelBonus::playing()) return;
    if (zg::LineRenderer* l = line.get(); l && l->position_count() > 0)
        if (zg::GameObject* h = head.get()) l->set_position(0, h->transform().position());
}

void BattleUnit::FindParts() {
    zg::GameObject* b = body.get();
    if (!b) b = &game_object();
    if (!anim && b->child_count() > 0) anim = b->child(0)->get_component_in_children<zg::Animator>(true);
    head = b;
    // Follows first children only, so a head bone under a second child is not found and the model
    // root stands in for it.
    for (zg::GameObject* o = b; o; o = o->child_count() > 0 ? o->child(0) : nullptr) {
        if (o->name() == kHeadName) {
            head = o;
            break;
        }
    }
}

void BattleUnit::FindThrowPosition() {
    zg::GameObject* fallback = body ? body.get() : &game_object();
    zg::GameObject* hand = nullptr;
    if (zg::Animator* a = anim.get()) {
        hand = a->game_object().find(kRightHandPath);
        if (!hand) hand = a->game_object().find_deep(kRightHandName);
    }
    throw_position = hand ? hand : fallback;
}

void BattleUnit::BuildHitQueue() {
    // Cleared first so that a rebuild does not queue the same effect twice.
    atk_par_queue.clear();
    for (const auto& p : atk_pars) atk_par_queue.push_back(p);
}
