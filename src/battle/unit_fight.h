#pragma once
// The fight loops both sides share, written once over the foe's type (an Ally's foe is an Enemy
// and the other way round): the start and end of a melee contact, the strike loop, and the
// throwing loop of ranged and laser units. Included by Ally.cpp and Enemy.cpp only, where both
// unit types are complete.
#include "battle/BattleUnit.h"
#include "framework/SoundControl.h"
#include "platform/anim/particle_effect.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/sequence.h"

namespace unit_fight {

inline constexpr float kThrowLead = 0.14f;   // the part of the attack cycle after the release
inline constexpr float kLaserCharge = 1.0f;  // a beam charges this long before the strike

// Strikes `foe` every attack cycle while the two bodies touch: the first strike lands
// attack_dur minus the strike clip's length after the contact began.
template <class Foe>
zg::Sequence StrikeLoop(BattleUnit& self, zg::Ref<Foe> foe, zg::Ref<Foe>& attack_to) {
    const float d = self.ClipLength(self.RandomAttack());
    for (;;) {
        float w = self.attack_dur - d;
        while (w > BattleUnit::kCountdownSlack && foe && !foe->dead) {
            co_await zg::next_frame();
            w -= self.FrameTime();
        }
        if (!foe || foe->dead || self.dead) {
            attack_to.reset();
            self.attacking = false;
            co_return;
        }
        self.Face(foe->transform().position());
        self.PlayState(self.RandomAttack());
        if (zg::ParticleEffect* splash = self.atkSplash.get()) splash->play();
        if (self.on_mele_attack_target) self.on_mele_attack_target(foe->game_object());
        foe->TakeDamage(self.damage, false);
        co_await zg::wait_seconds(d);
    }
}

// A melee unit touching a living foe starts its strike loop (once per contact).
template <class Foe>
void BeginContact(BattleUnit& self, zg::Collider& other, const char* foe_tag, zg::Ref<Foe>& attack_to,
                  zg::SequenceHandle& strikes) {
    if (!self.is_melee() || !self.start_attack || self.dead || self.attacking) return;
    zg::GameObject& o = other.game_object();
    if (!o.compare_tag(foe_tag)) return;
    Foe* f = o.get_component<Foe>();
    // A fallen foe still lies where it fell; walking into it starts nothing.
    if (!f || f->dead) return;
    self.attacking = true;
    attack_to = f;
    strikes = self.start_sequence(StrikeLoop(self, zg::Ref<Foe>(f), attack_to));
}

// The contact with the foe being struck ends: the unit walks again.
template <class Foe>
void EndContact(BattleUnit& self, zg::Collider& other, zg::Ref<Foe>& attack_to, zg::SequenceHandle& strikes) {
    if (self.dead || !attack_to) return;
    if (&other.game_object() != &attack_to->game_object()) return;
    attack_to.reset();
    self.attacking = false;
    self.stop_sequence(strikes);
    strikes = {};
}

// The throwing loop: a wind-up of attack_dur - 0.14 s facing the target (a target that falls meanwhile
// gives way to the nearest foe and a full wind-up), the strike clip (after a 1 s charge for a
// beam), and the release a third into the clip. `nearest()` finds the nearest living foe,
// `foes_left()` says whether the foe side still fields anyone, `launch(target)` releases the
// projectile or arms the beam.
struct ThrowStyle {
    bool laser = false;                 // a beam: each strike waits for its charge
    bool clear_line_when_gone = false;  // a wind-up left with no target at all empties the bonus
                                        // level's aiming line (allies do, enemies leave it)
};
template <class Foe, class Nearest, class FoesLeft, class Launch>
zg::Sequence ThrowLoop(BattleUnit& self, Nearest nearest, FoesLeft foes_left, Launch launch, ThrowStyle style) {
    zg::Ref<Foe> target = nearest();
    for (;;) {
        float w = self.attack_dur - kThrowLead;
        while (w > BattleUnit::kCountdownSlack) {
            Foe* t = target.get();
            if (!t) {
                if (style.clear_line_when_gone) self.ClearAimLine();
                co_return;
            }
            if (!t->dead) {
                w -= self.FrameTime();
                self.Face(t->transform().position());
                co_await zg::next_frame();
            } else {
                target = nearest();
                self.ClearAimLine();
                w = self.attack_dur - kThrowLead;
            }
        }
        if (self.dead || !foes_left()) {
            self.attacking = false;
            co_return;
        }
        if (!target || target->dead) {
            self.ClearAimLine();
            continue;
        }
        if (style.laser) co_await zg::wait_seconds(kLaserCharge);
        const std::string& strike = self.RandomAttack();
        self.PlayState(strike);
        co_await zg::wait_seconds(self.ClipLength(strike) / 3.0f);
        if (self.dead || !foes_left()) {
            self.attacking = false;
            co_return;
        }
        Foe* t = target.get();
        if (auto* s = SoundControl::instance()) s->PlayShot(s->bowing, 1.0f);
        launch(t);
        if (t) self.DrawAimLine(t->transform().position());
    }
}

}  // namespace unit_fight
