/*
 * Stretches a unit's two arms out to its target on a melee strike and draws them back. On waking,
 * the component hooks itself to the Ally or Enemy above it and records the rest positions. A
 * strike then runs Stretch once per arm with a reach and, after a delay, again with reach 0; death
 * goes straight to the second step.
 */
#include "battle/LongHand.h"

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"

void LongHand::awake() {
    zg::GameObject* above = game_object().parent();
    // Ally is looked for first and Enemy only if there is none. With neither above it, no hook is
    // set.
    if (Ally* ally = above ? above->get_component_in_parent<Ally>() : nullptr) {
        ally->on_mele_attack_target = [this](zg::GameObject& t) { DoLongHand(t); };
        ally->ondead = [this] { OnDead(); };
    } else if (Enemy* enemy = above ? above->get_component_in_parent<Enemy>() : nullptr) {
        enemy->on_mele_attack_target = [this](zg::GameObject& t) { DoLongHand(t); };
        enemy->ondead = [this] { OnDead(); };
    }
    // Taken before any stretch, because each return goes back to these positions.
    if (left_hand) left_hand_pos = left_hand->transform().local_position();
    if (right_hand) right_hand_pos = right_hand->transform().local_position();
    if (left_long) left_long_pos = left_long->transform().local_position();
    if (right_long) right_long_pos = right_long->transform().local_position();
}

void LongHand::Stretch(zg::GameObject* arm, zg::GameObject* hand, const zg::Vec3& arm_rest, const zg::Vec3& hand_rest,
                       float reach, float delay, float duration) {
    zg::TweenManager& tweens = engine().tweens();
    // reach 0 is the rest pose: arm length 1, both parts at their rest z.
    const bool out = reach > 0.0f;
    if (arm) {
        zg::Vec3 s = arm->transform().local_scale();
        s.z = out ? reach : 1.0f;
        tweens.scale(*arm, s, duration).set_delay(delay);
        // The arm shifts by half its new length while the hand goes nearly all the way. A reach of
        // 6 gives the arm a z scale of 6, moves it 3 back from rest and moves the hand 5.5.
        tweens.local_move_z(*arm, out ? arm_rest.z - reach * 0.5f : arm_rest.z, duration).set_delay(delay);
    }
    if (hand) tweens.local_move_z(*hand, out ? hand_rest.z - reach + 0.5f : hand_rest.z, duration).set_delay(delay);
}

void LongHand::DoLongHand(zg::GameObject& target) {
    // The added 2 also keeps the reach above 0, which Stretch would take as the rest pose.
    const float d = glm::distance(transform().position(), target.transform().position()) + 2.0f;
    float left_delay = kArmLag, right_delay = 0.0f;
    if (engine().random().range(0, 2) == 0) {
        left_delay = 0.0f;
        right_delay = kArmLag;
    }
    Stretch(left_long.get(), left_hand.get(), left_long_pos, left_hand_pos, d, left_delay, left_duration);
    Stretch(right_long.get(), right_hand.get(), right_long_pos, right_hand_pos, d, right_delay, right_duration);
    zg::Ref<LongHand> self(this);
    // With the default durations the lagging arm starts at 0.1 s and arrives at 0.3 s, just when
    // this call fires. On the way back its lag is halved to 0.05 s.
    engine()
        .tweens()
        .delayed_call(left_duration + kArmLag,
                      [self, left_delay, right_delay] {
                          LongHand* h = self.get();
                          if (!h) return;
                          h->Stretch(h->left_long.get(), h->left_hand.get(), h->left_long_pos, h->left_hand_pos, 0.0f,
                                     left_delay * 0.5f, h->left_duration);
                          h->Stretch(h->right_long.get(), h->right_hand.get(), h->right_long_pos, h->right_hand_pos,
                                     0.0f, right_delay * 0.5f, h->right_duration);
                      })
        .set_target(this);
}

void LongHand::OnDead() {
    Stretch(left_long.get(), left_hand.get(), left_long_pos, left_hand_pos, 0.0f, 0.0f, left_duration);
    Stretch(right_long.get(), right_hand.get(), right_long_pos, right_hand_pos, 0.0f, 0.0f, right_duration);
}
