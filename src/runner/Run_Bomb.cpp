/*
 * Sets off a bomb: the loss is worked out at once, the sound and effect start, and two delayed
 * calls then take the members and hide the bomb. The size of the loss is fixed at the explosion,
 * while the members are chosen when the first delay ends, from those still in the squad.
 */
#include "runner/Run_Bomb.h"

#include <limits>

#include "framework/SoundControl.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Ally.h"
#include "runner/Run_Control.h"

int32_t Run_Bomb::TakeCount(int32_t n, bool half, bool lotOf) {
    // Rounds down, so a squad of 1 loses nobody. 7 gives 3; 8 gives 3, or 4 with lotOf; 2 gives 0,
    // or 1 with lotOf.
    if (!half || n <= 0) return 0;
    if (n % 2 != 0) return n / 2;
    return lotOf ? n / 2 : n / 2 - 1;
}

void Run_Bomb::Explosive() {
    RemoveA();
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->explosive, 1.0f);
    if (zg::ParticleEffect* e = explode.get()) e->play();
    const zg::Ref<zg::GameObject> self(&game_object());
    engine().tweens().delayed_call(kVanishSeconds, [self] {
        if (self) self->set_active(false);
    });
}

void Run_Bomb::RemoveA() {
    const Run_Control* squad = Run_Control::Instance;
    const int32_t m = squad ? TakeCount(squad->GetCount(), half, lotOf) : 0;
    if (m <= 0) return;
    // Copied by value, so the delayed call measures from the place of the explosion without
    // touching the bomb.
    const zg::Vec3 at = transform().position();
    engine().tweens().delayed_call(
        kTakeDelay,
        [m, at] {
            for (int32_t i = 0; i < m; ++i) {
                Run_Control* s = Run_Control::Instance;
                // The squad may have shrunk or gone during the delay; the rest of the count is
                // then dropped.
                if (!s || s->allies.empty()) return;
                Run_Ally* nearest = nullptr;
                float best = std::numeric_limits<float>::max();
                // Searched afresh for each member taken, so no iterator is kept across RemoveAlly.
                // Expired references are skipped.
                for (const auto& r : s->allies) {
                    Run_Ally* a = r.get();
                    if (!a) continue;
                    const float d = glm::distance(a->transform().position(), at);
                    if (d < best) {
                        best = d;
                        nearest = a;
                    }
                }
                if (!nearest) return;
                s->RemoveAlly(*nearest, false);
            }
        },
        true);
}
