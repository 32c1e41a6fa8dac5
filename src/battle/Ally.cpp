#include "battle/Ally.h"

#include "battle/ArrowAlly.h"
#include "battle/Enemy.h"
#include "battle/HpFill.h"
#include "battle/LaserBeam.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "framework/SoundControl.h"
#include "framework/Vibration.h"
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
constexpr float kThrowLead = 0.14f;       // the part of the attack cycle after the release
constexpr float kLaserCharge = 1.0f;      // the beam charges this long before the strike
constexpr float kThrowSpeed = 200.0f;
constexpr float kSpecialScale = 0.8f;
constexpr float kSpecialDelay = 2.0f;
constexpr float kSpecialSeconds = 1.0f;
const zg::Vec3 kAimLineLift{0.0f, 1.0f, 0.0f};

void play(const zg::Ref<zg::ParticleEffect>& p) {
    if (zg::ParticleEffect* e = p.get()) e->play();
}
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
    if (!start_attack) UseFightCollider(false);
    start_sequence(IESetAnimSpeed());
}

zg::Sequence Ally::IESetAnimSpeed() {
    co_await zg::next_frame();
    if (zg::Animator* a = anim.get()) a->set_speed(anim_speed);
}

void Ally::SetData(const unit_stats& data, bool /*is_merge*/, bool fromBtnBuy) {
    if (fromBtnBuy) play(par_appear);
    play(par_buff);
    hp = data.hp;
    // A reused object must not carry the last fight's hit points (the fight start sets them too).
    curhp = hp;
    damage = data.damage;
    attack_dur = data.attack_dur;
    move_speed = data.move_speed;
    if (HpFill* f = hp_fill.get()) {
        engine().tweens().kill(f);
        f->set_fill_amount(1.0f);
        if (zg::GameObject* bar = f->game_object().parent()) bar->transform().set_euler_angles({0, 0, 0});
    }
    ShowHpBar(true);
    if (evolution == ::evolution::e7) play(aura_Partical);
    throw_speed = kThrowSpeed;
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
    for (const auto& t : throw_objects)
        if (ArrowAlly* arrow = t.get()) arrow->Return();
    // The beam too: one still drawn when the last fight ended (its target fell on the way, or its
    // hide was cut short by the pool) would otherwise shine on the board, or never hurt again.
    if (LaserBeam* b = beam.get()) b->Return();
    if (LevelControl* lc = LevelControl::instance) lc->AddAlly(*this);
}

void Ally::StartAttack() {
    dead = false;
    start_attack = true;
    curhp = hp;
    UseFightCollider(true);
    if (is_laser())
        start_sequence(IEThrowing(true));
    else if (animalType == animal_type::human)
        start_sequence(IEThrowing(false));
}

void Ally::Victory() {
    win = true;
    if (zg::Animator* a = anim.get(); a && a->has_state(victory)) PlayState(victory);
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
        if (e) {
            if (zg::Animator* a = anim.get(); a && !a->is_in_state(walk)) PlayState(walk);
            const zg::Vec3 goal = e->transform().position();
            Face(goal);
            const zg::Vec3 pos = transform().position();
            const zg::Vec3 to_goal = goal - pos;
            const float distance = glm::length(to_goal);
            const float step = move_speed * FrameTime();
            transform().set_position(distance <= step ? goal : pos + to_goal * (step / distance));
        }
    }
    if (LevelBonus::playing())
        if (zg::LineRenderer* l = line.get(); l && l->position_count() > 0)
            if (zg::GameObject* h = head.get()) l->set_position(0, h->transform().position());
}

void Ally::Engage(zg::Collider& other) {
    if (!is_melee() || !start_attack || dead || attacking) return;
    zg::GameObject& o = other.game_object();
    if (!o.compare_tag("enemy")) return;
    Enemy* e = o.get_component<Enemy>();
    // A fallen enemy still lies where it fell; walking into it starts nothing.
    if (!e || e->dead) return;
    attacking = true;
    enemy_attack_to = e;
    ieAttacking = start_sequence(IEAttacking(zg::Ref<Enemy>(e)));
}

void Ally::on_trigger_enter(zg::Collider& other) { Engage(other); }
void Ally::on_trigger_stay(zg::Collider& other) { Engage(other); }

void Ally::on_trigger_exit(zg::Collider& other) {
    if (dead || !enemy_attack_to) return;
    if (&other.game_object() != &enemy_attack_to->game_object()) return;
    enemy_attack_to.reset();
    attacking = false;
    stop_sequence(ieAttacking);
    ieAttacking = {};
}

zg::Sequence Ally::IEAttacking(zg::Ref<Enemy> e) {
    const float d = ClipLength(RandomAttack());
    for (;;) {
        float w = attack_dur - d;
        while (w > kCountdownSlack && e && !e->dead) {
            co_await zg::next_frame();
            w -= FrameTime();
        }
        if (!e || e->dead || dead) {
            enemy_attack_to.reset();
            attacking = false;
            co_return;
        }
        Face(e->transform().position());
        PlayState(RandomAttack());
        play(atkSplash);
        if (on_mele_attack_target) on_mele_attack_target(e->game_object());
        e->TakeDamage(damage, false);
        co_await zg::wait_seconds(d);
    }
}

void Ally::ClearAimLine() {
    if (zg::LineRenderer* l = line.get(); l && l->position_count() > 0) l->set_position_count(0);
}

zg::Sequence Ally::IEThrowing(bool laser) {
    LevelControl* lc = LevelControl::instance;
    zg::Ref<Enemy> target = getNearestEnemy();
    for (;;) {
        float w = attack_dur - kThrowLead;
        while (w > kCountdownSlack) {
            Enemy* t = target.get();
            if (!t) {
                ClearAimLine();
                co_return;
            }
            if (!t->dead) {
                w -= FrameTime();
                Face(t->transform().position());
                co_await zg::next_frame();
            } else {
                target = getNearestEnemy();
                ClearAimLine();
                w = attack_dur - kThrowLead;
            }
        }
        lc = LevelControl::instance;
        if (dead || !lc || lc->enemies.empty()) {
            attacking = false;
            co_return;
        }
        if (!target || target->dead) {
            ClearAimLine();
            continue;
        }
        if (laser) co_await zg::wait_seconds(kLaserCharge);
        const std::string& strike = RandomAttack();
        PlayState(strike);
        co_await zg::wait_seconds(ClipLength(strike) / 3.0f);
        lc = LevelControl::instance;
        if (dead || !lc || lc->enemies.empty()) {
            attacking = false;
            co_return;
        }
        Enemy* t = target.get();
        if (auto* s = SoundControl::instance()) s->PlayShot(s->bowing, 1.0f);
        if (laser) {
            if (LaserBeam* b = beam.get()) {
                b->SetLaser(true, damage);
                b->game_object().set_active(true);
            }
        } else if (!throw_objects_queue.empty()) {
            zg::Ref<ArrowAlly> next = throw_objects_queue.pop_front();
            throw_objects_queue.push_back(next);
            zg::GameObject* from = throw_position ? throw_position.get() : &game_object();
            if (ArrowAlly* arrow = next.get()) arrow->SetMove(true, from->transform().position(), t, damage, throw_speed);
            if (t) Face(t->transform().position());
        }
        if (LevelBonus::playing() && t)
            if (zg::LineRenderer* l = line.get()) {
                if (l->position_count() != 2) l->set_position_count(2);
                if (zg::GameObject* h = head.get()) l->set_position(0, h->transform().position());
                l->set_position(1, t->transform().position() + kAimLineLift);
            }
    }
}

void Ally::TakeDamage(int32_t dmg, bool /*byArrow*/) {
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
    if (ondead) ondead();
}

void Ally::StartSpecialAppear() {
    transform().set_local_scale(zg::Vec3(kSpecialScale));
    engine().tweens().scale(game_object(), 1.0f, kSpecialSeconds).set_delay(kSpecialDelay).set_ease(zg::Ease::OutBack);
    play(par_special_appear);
    ShowHpBar(false);
}

void Ally::EndSpecialAppear() { ShowHpBar(true); }

void Ally::OnMouse() {
    if (start_attack || engine().ui().is_pointer_over_ui()) return;
    current = this;
    PlayState(fly_up);
    if (zg::Outline* o = outline.get()) o->set_enabled(true);
}

void Ally::PlayAnimFlyDown() {
    if (game_object().active_in_hierarchy()) PlayState(fly_down);
    if (zg::Outline* o = outline.get()) o->set_enabled(false);
}
