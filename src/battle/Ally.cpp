/*
 * Carries one player unit through its life on the board and in the fight. SetData puts a reused
 * object back to full health and rest, and StartAttack then opens the fight: throwing and laser
 * units get a sequence that strikes for them, while melee units are walked to the nearest enemy by
 * update until the trigger callbacks hand the contact to unit_fight. Damage lowers curhp until
 * Dead takes the unit out of LevelControl. The flags start_attack, attacking and dead decide what
 * runs, so SetData has to come before StartAttack, whose sequences it would stop.
 */
#include "battle/Ally.h"

#include "battle/ArrowAlly.h"
#include "battle/Enemy.h"
#include "battle/HpFill.h"
#include "battle/LaserBeam.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "battle/unit_fight.h"
#include "framework/SoundControl.h"
#include "framework/Vibration.h"
#include "framework/ref_helpers.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scene3d/outline.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

namespace {
constexpr float kThrowSpeed = 200.0f;
constexpr float kSpecialScale = 0.8f;
constexpr float kSpecialDelay = 2.0f;
constexpr float kSpecialSeconds = 1.0f;

}  // namespace

void Ally::awake() {
    FindParts();
    if (!line) line = get_component<zg::LineRenderer>();
}

void Ally::start() {
    if (zg::GameObject* b = body.get()) outline = b->get_component<zg::Outline>();
    FindThrowPosition();
    throw_objects_queue.clear();
    for (const auto& t : throw_objects) throw_objects_queue.push_back(t);
    BuildHitQueue();
    // When the fight has already begun before this runs, the collider that StartAttack switched on
    // must stay on.
    if (!start_attack) UseFightCollider(false);
    start_sequence(IESetAnimSpeed());
}

zg::Sequence Ally::IESetAnimSpeed() {
    co_await zg::next_frame();
    // The speed is read after the wait, so a value set during the first frame still counts.
    if (zg::Animator* a = anim.get()) a->set_speed(anim_speed);
}

void Ally::SetData(const unit_stats& data, AllyDataOptions options) {
    if (options.from_btn_buy) play(par_appear);
    play(par_buff);
    hp = data.hp;
    // A reused object must not carry the last fight's hit points (the fight start sets them too).
    curhp = hp;
    damage = data.damage;
    attack_dur = data.attack_dur;
    move_speed = data.move_speed;
    if (HpFill* f = hp_fill.get()) {
        // A fill tween still running from an earlier hit would go on overwriting the full bar set
        // next.
        engine().tweens().kill(f);
        f->set_fill_amount(1.0f);
        if (zg::GameObject* bar = f->game_object().parent()) bar->transform().set_euler_angles({0, 0, 0});
    }
    ShowHpBar(true);
    if (evolution == ::evolution::e7) play(aura_Partical);
    throw_speed = kThrowSpeed;
    // A throwing sequence left from the last fight ends here, before the flags and targets are
    // cleared, so it cannot act on the reset unit.
    stop_all_sequences();
    dead = start_attack = attacking = win = false;
    enemy_attack_to.reset();
    enemy_move_to.reset();
    ieAttacking = {};
    // A bonus level's aiming line left drawn when the last foe fell mid-strike.
    ClearAimLine();
    if (zg::Animator* a = anim.get()) {
        a->reset();
        PlayState(idle);
    }
    if (zg::GameObject* b = body.get()) b->transform().set_euler_angles({0, 0, 0});
    // A unit merged away while it was shrunk for a new unit's presentation comes back full size.
    transform().set_local_scale(zg::Vec3(1.0f));
    for (const auto& t : throw_objects)
        if (ArrowAlly* arrow = t.get()) arrow->Return();
    // The beam too: one still drawn when the last fight ended (its target fell on the way, or its
    // hide was cut short by the pool) would otherwise shine on the board, or never hurt again.
    if (LaserBeam* b = beam.get()) b->Return();
    // Joins the level last, once health, flags and pose are ready for whoever reads the list.
    if (LevelControl* lc = LevelControl::instance) lc->AddAlly(*this);
}

void Ally::StartAttack() {
    dead = false;
    start_attack = true;
    curhp = hp;
    UseFightCollider(true);
    // Laser is tested first, so a human unit with a laser gets one sequence, not two. A unit that
    // is neither gets none and depends on update and contact.
    if (is_laser())
        start_sequence(IEThrowing(true));
    else if (animalType == animal_type::human)
        start_sequence(IEThrowing(false));
}

Enemy* Ally::getNearestEnemy() const {
    const LevelControl* lc = LevelControl::instance;
    return lc ? NearestAlive(lc->enemies, transform().position()) : nullptr;
}

void Ally::update() {
    if (!start_attack || attacking || dead) return;
    if (is_melee()) {
        Enemy* e = getNearestEnemy();
        enemy_move_to = e;
        if (e) WalkTowards(e->transform().position());
    }
    FollowAimLine();
}

void Ally::on_trigger_enter(zg::Collider& other) {
    unit_fight::BeginContact(*this, other, "enemy", enemy_attack_to, ieAttacking);
}
// Makes the same call as enter, so a unit that stays in contact gets further chances to strike
// without leaving and touching again.
void Ally::on_trigger_stay(zg::Collider& other) {
    unit_fight::BeginContact(*this, other, "enemy", enemy_attack_to, ieAttacking);
}
void Ally::on_trigger_exit(zg::Collider& other) { unit_fight::EndContact(*this, other, enemy_attack_to, ieAttacking); }

// Not a coroutine itself: it builds the callbacks and returns ThrowLoop's sequence. Its locals are
// gone by the time that sequence resumes, so launch captures laser by value.
zg::Sequence Ally::IEThrowing(bool laser) {
    const auto nearest = [this] { return getNearestEnemy(); };
    const auto foes_left = [] {
        const LevelControl* lc = LevelControl::instance;
        return lc && !lc->enemies.empty();
    };
    const auto launch = [this, laser](Enemy* t) {
        if (laser) {
            // The beam faces its target through the wind-up; arming it turns nothing.
            if (LaserBeam* b = beam.get()) {
                b->SetLaser(true, damage);
                b->game_object().set_active(true);
            }
            return;
        }
        if (throw_objects_queue.empty()) return;
        // The projectiles are used in rotation: with A, B and C, the first throw leaves B, C, A,
        // and the fourth throw takes A again.
        zg::Ref<ArrowAlly> next = throw_objects_queue.pop_front();
        throw_objects_queue.push_back(next);
        // Without a throw position the projectile starts from the unit's own origin.
        zg::GameObject* from = throw_position ? throw_position.get() : &game_object();
        if (ArrowAlly* arrow = next.get()) arrow->SetMove(true, from->transform().position(), t, damage, throw_speed);
        if (t) Face(t->transform().position());
    };
    return unit_fight::ThrowLoop<Enemy>(*this, nearest, foes_left, launch,
                                        {.laser = laser, .clear_line_when_gone = true});
}

void Ally::TakeDamage(int32_t dmg, bool /*byArrow*/) {
    // Hits after the unit has fallen are dropped, so Dead runs once per life. With curhp 10, a hit
    // of 30 leaves -20, and the next hit stops here.
    if (curhp <= 0) return;
    // Allies cannot be hurt in a bonus level; the hit still shows.
    curhp -= LevelBonus::playing() ? 0 : dmg;
    AnimateHpFill();
    if (curhp <= 0) Dead();
    PlayNextHitEffect();
    Vibration::Vibrate(engine(), Vibration::kHitMilliseconds);
}

void Ally::TakeDamageByArrow(int32_t dmg, const zg::Vec3& /*pos*/) {
    TakeDamage(dmg, false);
    PlayNextHitEffect();
}

void Ally::Dead() {
    // Set first, so that update stops walking and aiming whatever the calls below do.
    dead = true;
    play(par_dead);
    if (evolution == ::evolution::e7)
        if (zg::ParticleEffect* a = aura_Partical.get()) a->stop();
    ClearAimLine();
    if (!win) PlayState(die);
    if (LevelControl* lc = LevelControl::instance) lc->RemoveAlly(*this, true);
    if (auto* s = SoundControl::instance()) s->PlayShot(s->die, 1.0f);
    ShowHpBar(false);
    if (zg::GameObject* b = body.get()) engine().tweens().kill(b);
    // Called last, when the unit has already left the level's list and its bar is hidden.
    if (ondead) ondead();
}

// Shrinks to 0.8 at once, holds for 2 seconds, then grows back over 1, so full size returns after
// 3 seconds; OutBack overshoots slightly before settling.
void Ally::StartSpecialAppear() {
    transform().set_local_scale(zg::Vec3(kSpecialScale));
    engine().tweens().scale(game_object(), 1.0f, kSpecialSeconds).set_delay(kSpecialDelay).set_ease(zg::Ease::OutBack);
    play(par_special_appear);
    ShowHpBar(false);
}

void Ally::EndSpecialAppear() { ShowHpBar(true); }

void Ally::OnMouse() {
    // Units cannot be picked once their fight has begun, and a touch on a control lying over the
    // board must not lift the unit behind it.
    if (start_attack || engine().ui().is_pointer_over_ui()) return;
    current = this;
    PlayState(fly_up);
    if (zg::Outline* o = outline.get()) o->set_enabled(true);
}

void Ally::PlayAnimFlyDown() {
    // An inactive unit skips the animation but still loses its outline, so it does not come back
    // highlighted.
    if (game_object().active_in_hierarchy()) PlayState(fly_down);
    if (zg::Outline* o = outline.get()) o->set_enabled(false);
}
