/*
 * Plays an enemy's part in a battle from hand-out to death. SetData wipes the last fight and
 * registers the unit with LevelControl; StartAttack then opens the fight. A melee unit walks in
 * update and passes its trigger contacts to unit_fight, while the other kinds run the throw loop
 * and do not walk. A hit goes through TakeDamage, which pays coins, starts a label, moves the bar
 * and calls Dead once the hit points run out. The dead flag then takes the unit out of update and
 * out of the nearest-unit search.
 */
#include "battle/Enemy.h"

#include <algorithm>
#include <iterator>

#include "battle/Ally.h"
#include "battle/ArrowEnemy.h"
#include "battle/HpFill.h"
#include "battle/KeyFlight.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "battle/unit_fight.h"
#include "core/pref_data.h"
#include "framework/SoundControl.h"
#include "framework/ref_helpers.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/BonusLevelPopup.h"
#include "ui/CoinMath.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

namespace {
constexpr float kThrowSpeed = 200.0f;
constexpr float kLabelStartScale = 0.01f, kLabelEndScale = 0.015f;
constexpr float kLabelGrowSeconds = 0.5f, kLabelRiseSeconds = 1.0f, kLabelShrinkSeconds = 0.5f;
}  // namespace

void Enemy::awake() {
    FindParts();
    if (!line) line = get_component<zg::LineRenderer>();
    if (zg::GameObject* key = key_drop.get()) {
        // Saved before a drop can move the key to another parent; SetData puts it back with these
        // values.
        key_local_pos_ = key->transform().local_position();
        key_local_scale_ = key->transform().local_scale();
    }
}

void Enemy::start() {
    FindThrowPosition();
    throw_objects_queue.clear();
    for (const auto& t : throw_objects) throw_objects_queue.push_back(t);
    txt_moneys_queue.clear();
    for (const auto& t : txt_moneys) txt_moneys_queue.push_back(t);
    BuildHitQueue();
    // If the fight has already begun by the first run, switching to the picking collider would
    // undo the fight setup.
    if (!start_attack) UseFightCollider(false);
    start_sequence(IEFirstRun());
}

// The roll draws 1 to 7, as the upper bound of range is exclusive, and only a 1 shows the key. It
// is started from start alone while SetData hides the key on each hand-out, so a reused object
// does not roll again.
zg::Sequence Enemy::IEFirstRun() {
    co_await zg::next_frame();
    if (zg::Animator* a = anim.get()) a->set_speed(anim_speed);
    // The key roll: once per enemy object, in the level it was made for.
    if (engine().random().range(1, kKeyOdds + 1) == 1)
        if (zg::GameObject* key = key_drop.get()) key->set_active(true);
}

void Enemy::SetData(const unit_stats& data) {
    hp = data.hp;
    // A reused object must not carry the last fight's hit points (the fight start sets them too).
    curhp = hp;
    damage = data.damage;
    attack_dur = data.attack_dur;
    move_speed = data.move_speed;
    if (HpFill* f = hp_fill.get()) {
        // A fill tween still running from the last hit would overwrite the full bar set next.
        engine().tweens().kill(f);
        f->set_fill_amount(1.0f);
    }
    // Dead hides the bar, so a reused unit has to show it again.
    ShowHpBar(true);
    if (evolution == ::evolution::e7) play(par_aura);
    throw_speed = kThrowSpeed;
    // Ends the throw loop, a strike and coin labels still waiting their turn; the handle in
    // ieAttacking is emptied below because its sequence is gone.
    stop_all_sequences();
    dead = start_attack = attacking = win = false;
    ally_attack_to.reset();
    ally_move_to.reset();
    ieAttacking = {};
    // A bonus level's aiming line left drawn when the last foe fell mid-strike.
    ClearAimLine();
    if (zg::Animator* a = anim.get()) {
        a->reset();
        PlayState(idle);
    }
    // Yaw 180 looks along -z, by the convention of Face.
    if (zg::GameObject* b = body.get()) b->transform().set_euler_angles({0, 180, 0});
    for (const auto& t : throw_objects)
        if (ArrowEnemy* arrow = t.get()) arrow->Return();
    if (zg::GameObject* key = key_drop.get()) {
        // A key still on its way ends it: its tweens with the kill, its KeyFlight with the
        // deactivation.
        engine().tweens().kill(key);
        key->set_active(false);
        // Parent first: the local position, scale and rotation set next are relative to it.
        key->set_parent(&game_object(), false);
        key->transform().set_local_position(key_local_pos_);
        key->transform().set_local_scale(key_local_scale_);
        key->transform().set_local_rotation(zg::Quat(1, 0, 0, 0));
    }
    // Registered last, so the level receives a unit that is already fully reset.
    if (LevelControl* lc = LevelControl::instance) lc->AddEnemy(*this);
}

void Enemy::StartAttack() {
    dead = false;
    start_attack = true;
    curhp = hp;
    // A melee unit needs no sequence here: update walks it and the trigger callbacks start its
    // strikes.
    if (animalType != animal_type::animal) start_sequence(IEThrowing());
}

Ally* Enemy::AllyGetAllyNearest() const {
    const LevelControl* lc = LevelControl::instance;
    return lc ? NearestAlive(lc->allies, transform().position()) : nullptr;
}

void Enemy::update() {
    if (!start_attack || attacking || dead) return;
    if (is_melee()) {
        // Chosen anew every frame, so the unit turns to another ally as soon as that one is nearer
        // or the old one dies.
        Ally* a = AllyGetAllyNearest();
        ally_move_to = a;
        if (a) WalkTowards(a->transform().position());
    }
    FollowAimLine();
}

void Enemy::on_trigger_enter(zg::Collider& other) {
    unit_fight::BeginContact(*this, other, "ally", ally_attack_to, ieAttacking);
}
// Enter fires once per contact; repeating the call during stay offers a touch that began earlier
// again for as long as it lasts.
void Enemy::on_trigger_stay(zg::Collider& other) {
    unit_fight::BeginContact(*this, other, "ally", ally_attack_to, ieAttacking);
}
void Enemy::on_trigger_exit(zg::Collider& other) { unit_fight::EndContact(*this, other, ally_attack_to, ieAttacking); }

zg::Sequence Enemy::IEThrowing() {
    const auto nearest = [this] { return AllyGetAllyNearest(); };
    // Tests the level's list itself, without looking at dead flags, whereas the nearest search
    // skips the dead.
    const auto foes_left = [] {
        const LevelControl* lc = LevelControl::instance;
        return lc && !lc->allies.empty();
    };
    const auto launch = [this](Ally* t) {
        if (throw_objects_queue.empty()) return;
        zg::Ref<ArrowEnemy> next = throw_objects_queue.pop_front();
        // Put back at once, so the projectiles take turns: with three of them, the fourth throw
        // uses the first again, wherever it is.
        throw_objects_queue.push_back(next);
        zg::GameObject* from = throw_position ? throw_position.get() : &game_object();
        // The target may be null here; ArrowEnemy::LiveTarget then looks for an ally by itself.
        if (ArrowEnemy* arrow = next.get()) arrow->SetMove(false, from->transform().position(), t, damage, throw_speed);
        if (t) Face(t->transform().position());
    };
    // Unlike an ally, an enemy left with no target leaves the aiming line as it is.
    return unit_fight::ThrowLoop<Ally>(*this, nearest, foes_left, launch,
                                       {.laser = false, .clear_line_when_gone = false});
}

int64_t Enemy::CoinForHit(int32_t dmg) const {
    // Exact fractions instead of float products: 0.7 * 1600 truncates to 1119 in float arithmetic
    // and large products lose whole coins.
    if (LevelBonus::playing()) {
        const LevelControl* lc = LevelControl::instance;
        if (!lc) return 0;
        // min(price) / 2.2, and then * 1.05 when the bonus level was entered through a video.
        int64_t c = std::min(lc->price_human, lc->price_animal) * 5 / 11;
        // With a lower price of 1100, a hit pays 1100 * 5 / 11 = 500, or 500 * 21 / 20 = 525 after
        // a video. The damage plays no part in a bonus level.
        if (BonusLevelPopup::by_video) c = c * 21 / 20;
        return c;
    }
    const PrefData pref(engine());
    const int32_t level = pref.level_unlock();
    // 64-bit: damage * human_level * animal_level overflows 32 bits at reachable stats. The
    // stored levels read 1 and up, so only a negative damage could make it negative.
    const int64_t product = static_cast<int64_t>(std::max(dmg, 0)) * pref.human_level() * pref.animal_level();
    // Damage 100 with stored levels 2 and 4 makes a product of 800: 200 coins below level 1, 100
    // on levels 1 to 3 and 560 from level 4 on. Division drops the fraction, so a product under 8
    // pays nothing on levels 1 to 3.
    if (level < 1) return product / 4;   // 0.25
    if (level <= 3) return product / 8;  // 0.125
    return product * 7 / 10;             // 0.7
}

bool Enemy::PayCoins(int64_t c) {
    // The battle holds the coins the store refuses (LevelControl::PayFightCoins).
    if (LevelControl* lc = LevelControl::instance) return lc->PayFightCoins(c);
    // Without a battle the coins go straight into the stored total, and the panel counts up only
    // if the store has taken them.
    PrefData pref(engine());
    const int64_t total = CoinMath::Pay(pref.long_coin(), c);
    pref.set_long_coin(total);
    if (UIController* ui = UIController::instace)
        if (PanelMoney* panel = ui->panelMoney.get(); panel && pref.all_stored()) panel->CountCoin(total);
    return pref.all_stored();
}

void Enemy::TakeDamage(int32_t dmg, bool /*byArrow*/) {
    // A projectile may still land on a fallen unit; leaving here keeps it from paying again and
    // from running Dead twice.
    if (curhp <= 0) return;
    // In a bonus level damage does not matter: 100 hit points fall in five hits of 20. The
    // division truncates, so 103 also loses 20 a hit and needs a sixth.
    curhp -= LevelBonus::playing() ? hp / 5 : dmg;
    const int64_t c = CoinForHit(dmg);
    // A hit whose coins are not stored shows no coin label.
    if (PayCoins(c)) start_sequence(IECoinLabel(c));
    AnimateHpFill();
    if (curhp <= 0) Dead();
    PlayNextHitEffect();
}

void Enemy::TakeDamageByArrow(int32_t dmg, const zg::Vec3& /*pos*/) {
    TakeDamage(dmg, false);
    PlayNextHitEffect();
}

zg::Sequence Enemy::IECoinLabel(int64_t c) {
    const float now = engine().time().time();
    // If the last label showed at 10.0 s and this hit comes at 10.1 s, it waits the remaining 0.2
    // s.
    if (now - text_show_at < kLabelSpacing) co_await zg::wait_seconds(text_show_at + kLabelSpacing - now);
    if (txt_moneys_queue.empty()) co_return;
    zg::Ref<zg::Text> label_ref = txt_moneys_queue.pop_front();
    txt_moneys_queue.push_back(label_ref);
    zg::Text* label = label_ref.get();
    if (!label) co_return;
    std::string text(1, '$');
    text += Utils::GetNumberAroundString(c);
    zg::GameObject& o = label->game_object();
    if (o.child_count() > 0)
        if (zg::Text* twin = o.child(0)->get_component<zg::Text>()) twin->set_text(text);
    label->set_text(std::move(text));

    zg::TweenManager& tweens = engine().tweens();
    // Labels are reused in turn, so this one may still be rising or shrinking; its old tweens
    // would fight the new ones or hide it too early.
    tweens.kill(&o);
    o.set_active(true);
    o.transform().set_local_scale(zg::Vec3(kLabelStartScale));
    tweens.scale(o, kLabelEndScale, kLabelGrowSeconds).set_ease(zg::Ease::Linear);
    if (zg::RectTransform* rect = o.get_component<zg::RectTransform>()) {
        // Successive labels start at 0, -0.55, 0.55 and then 0 again, each from height 0.
        rect->set_anchored_position({kLabelSpread[static_cast<size_t>(label_turn_)], 0.0f});
        label_turn_ = (label_turn_ + 1) % static_cast<int32_t>(std::size(kLabelSpread));
        // References rather than raw pointers, because the label may be destroyed while its tweens
        // run.
        zg::Ref<zg::RectTransform> r(rect);
        zg::Ref<zg::GameObject> g(&o);
        tweens
            .value<float>(
                &o, [r] { return r ? r->anchored_position().y : 0.0f; },
                [r](const float& y) {
                    if (r) r->set_anchored_y(y);
                },
                1.0f, kLabelRiseSeconds)
            .on_complete([g] {
                // After the one-second rise the label shrinks for half a second and is then
                // switched off, 1.5 s after it appeared.
                zg::GameObject* go = g.get();
                if (!go) return;
                go->engine().tweens().scale(*go, 0.0f, kLabelShrinkSeconds).on_complete([g] {
                    if (zg::GameObject* done = g.get()) done->set_active(false);
                });
            });
    }
    // Stamped after the wait, so the spacing counts from when a label really showed, not from when
    // its hit landed.
    text_show_at = engine().time().time();
}

void Enemy::Dead() {
    // Set before anything else, so that nearest-unit searches made from here on pass over this
    // unit.
    dead = true;
    if (evolution == ::evolution::e7)
        if (zg::ParticleEffect* a = par_aura.get()) a->stop();
    ClearAimLine();
    play(par_dead);
    // A unit that has already won keeps its victory pose.
    if (!win) PlayState(die);
    if (auto* s = SoundControl::instance()) s->PlayShot(s->die, 1.0f);
    ShowHpBar(false);
    if (zg::GameObject* b = body.get()) engine().tweens().kill(b);
    DropKey();
    if (LevelControl* lc = LevelControl::instance) lc->RemoveEnemy(*this, true);
    // Called last, after the level has been told of the death.
    if (ondead) ondead();
}

void Enemy::DropKey() {
    zg::GameObject* key = key_drop.get();
    // An inactive key means the roll gave this enemy none; a key under another parent has already
    // been dropped.
    if (!key || !key->active_self() || key->parent() != &game_object()) return;
    KeyFlight* flight = key->get_component<KeyFlight>();
    if (!flight) flight = key->add_component<KeyFlight>();
    flight->Drop();
}

void Enemy::on_disable() {
    // A dropped key has left the enemy's hierarchy and would stay visible after the enemy is
    // switched off, so it is hidden by hand.
    if (zg::GameObject* key = key_drop.get()) key->set_active(false);
}

void Enemy::on_destroy() {
    // A dropped key is no longer under the enemy; it goes with it all the same.
    if (zg::GameObject* key = key_drop.get(); key && key->parent() != &game_object()) engine().destroy(key);
}
