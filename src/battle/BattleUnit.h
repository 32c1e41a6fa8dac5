#pragma once
// What an ally and an enemy share: the stats a placement hands them, the fight flags, the
// template's parts (model root, hit-point bar, clips, effects, projectiles) and the helpers both
// sides fight with (facing, nearest foe by straight-line distance, strike clip choice).
//
// A unit object comes from a pool and goes through SetData every time it is handed out; SetData
// clears every fight state, so nothing of a previous level survives in a reused object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/animal_type.h"
#include "core/unit_stats.h"
#include "framework/FifoQueue.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/transform.h"

class HpFill;
namespace zg {
class Animator;
class Collider;
class GameObject;
class LineRenderer;
class ParticleEffect;
}  // namespace zg

class BattleUnit : public zg::Component {
public:
    // Set in the unit's template.
    animal_type animalType = animal_type::animal;
    ::evolution evolution = ::evolution::e1;
    zg::Ref<zg::GameObject> body;  // the model root, turned to face the target
    zg::Ref<HpFill> hp_fill;       // its parent object is the bar itself
    // Animation state names; the animator holds their clip lengths.
    std::string idle = "idle", walk = "walk", die = "die", victory = "victory";
    std::vector<std::string> attacks;                   // strike states, one picked at random per strike
    std::vector<zg::Ref<zg::ParticleEffect>> atk_pars;  // hit effects, used in turn
    zg::Ref<zg::ParticleEffect> par_dead;
    zg::Ref<zg::ParticleEffect> atkSplash;  // each melee strike
    float anim_speed = 1.0f;
    // Projectiles aim this far below the hit-point bar, where its fill sits when full (the bar
    // floats over the head, the aim point is the body's middle).
    float aim_drop = 3.0f;
    // The two colliders, in this order: picking (on the board) and body (in the fight).
    zg::Ref<zg::Collider> pick_collider;
    zg::Ref<zg::Collider> body_collider;

    // Found when the object is created or first runs.
    zg::Ref<zg::Animator> anim;
    zg::Ref<zg::LineRenderer> line;          // aiming line (bonus level only)
    zg::Ref<zg::GameObject> head;            // "dau_end" down the first-child chain, or body
    zg::Ref<zg::GameObject> throw_position;  // the right hand, or body
    FifoQueue<zg::Ref<zg::ParticleEffect>> atk_par_queue;

    // Run-time state.
    int32_t hp = 0;
    int32_t curhp = 0;
    int32_t damage = 0;
    float attack_dur = 0.0f;
    float move_speed = 0.0f;
    float throw_speed = 0.0f;
    bool dead = false, start_attack = false, attacking = false, win = false;
    // Hooks: a melee strike on its target, and the unit's death.
    std::function<void(zg::GameObject&)> on_mele_attack_target;
    std::function<void()> ondead;

    bool is_melee() const { return animalType == animal_type::animal; }
    bool is_laser() const { return animalType == animal_type::humanLaser; }

    // Turns `body` to (0, a, 0), a = atan2(dx, dz) in degrees, towards `target`.
    void Face(const zg::Vec3& target);
    // Length of a strike state (0 without an animator or state).
    float ClipLength(const std::string& state) const;
    // A strike state drawn at random from `attacks` (empty when there is none).
    const std::string& RandomAttack() const;
    // Plays the next hit effect of atk_par_queue and puts it back at the end.
    void PlayNextHitEffect();

    // Where projectiles aiming at this unit head for.
    zg::Vec3 AimPoint() const;
    // Plays `state` from its start on layer 0 (nothing without an animator).
    void PlayState(const std::string& state);
    // The bar over the head (the parent of hp_fill) shown or hidden.
    void ShowHpBar(bool show);
    // Moves the bar's fill from where it is to curhp / hp over 0.2 s.
    void AnimateHpFill();
    // On the board the picking collider is on; in the fight the body collider.
    void UseFightCollider(bool fight);
    // The unit's side has won: it keeps to its victory pose.
    void Victory();
    // Seconds of game time in this frame.
    float FrameTime() const;
    // One frame of a melee unit's walk towards `goal`: the walk state, facing it, and a step of
    // move_speed that stops exactly on it.
    void WalkTowards(const zg::Vec3& goal);
    // The bonus level's aiming line: emptied; drawn from the head to over `target`; its start
    // kept on the head while it has points.
    void ClearAimLine();
    void DrawAimLine(const zg::Vec3& target);
    void FollowAimLine();

    // The nearest living unit of `units` to `from`: a candidate replaces the best so far only when
    // strictly closer, starting from 100000 world units.
    template <class U>
    static U* NearestAlive(const std::vector<zg::Ref<U>>& units, const zg::Vec3& from) {
        U* best = nullptr;
        float best_distance = kNearestStart;
        for (const zg::Ref<U>& r : units) {
            U* u = r.get();
            if (!u || u->dead) continue;
            const float d = glm::distance(from, u->transform().position());
            if (d < best_distance) {
                best_distance = d;
                best = u;
            }
        }
        return best;
    }
    static constexpr float kNearestStart = 100000.0f;
    // The aiming line ends this far over its target's feet.
    static inline const zg::Vec3 kAimLineLift{0.0f, 1.0f, 0.0f};
    // Countdowns by frame time end within this of zero, so a wait of a whole number of frames
    // does not run one frame over on float rounding.
    static constexpr float kCountdownSlack = 1e-4f;

protected:
    // Finds anim and head (creation step of both sides).
    void FindParts();
    // The right hand, or body (first run of both sides).
    void FindThrowPosition();
    void BuildHitQueue();
};
