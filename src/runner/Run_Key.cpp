/*
 * Handles the pick-up of a key: DropKey closes it to further touches, starts the flight and
 * schedules the moment it counts. Enabling the object makes it ready to be picked up again, which
 * lets a pooled key be reused.
 */
#include "runner/Run_Key.h"

#include <algorithm>

#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_manager.h"
#include "ui/LuckyBoxPopup.h"

void Run_Key::on_enable() {
    picked_ = false;
    if (zg::Collider* c = get_component<zg::Collider>()) c->set_enabled(true);
}

void Run_Key::DropKey() {
    // The squad's box can touch a key again while it flies off: it counts once.
    if (picked_) return;
    picked_ = true;
    if (zg::Collider* c = get_component<zg::Collider>()) c->set_enabled(false);
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->collect_coin, 1.0f);
    zg::TweenManager& tweens = engine().tweens();
    tweens.scale(game_object(), kShrinkScale, kShrinkSeconds).set_ease(zg::Ease::Linear);
    tweens.move_y(game_object(), transform().position().y + kRise, kRiseSeconds).set_ease(zg::Ease::Linear);
    const zg::Ref<Run_Key> self(this);
    // The key counts after the 1.2 s delay, when the 1 s rise is over but the 2 s shrink is still
    // under way.
    tweens
        .delayed_call(kCollectSeconds,
                      [self] {
                          Run_Key* k = self.get();
                          if (!k) return;
                          zg::Engine& e = k->engine();
                          const int32_t held = LuckyBoxPopup::key_count(e);
                          // With 3 keys already held nothing is stored, yet the key is still
                          // reported as collected and hidden.
                          if (held < kMaxKeys) LuckyBoxPopup::set_key_count(e, std::min(held + 1, kMaxKeys));
                          if (k->onCollected) k->onCollected();
                          k->game_object().set_active(false);
                      })
        .set_target(&game_object());
}
