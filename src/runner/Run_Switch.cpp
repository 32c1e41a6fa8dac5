/*
 * Runs the plate's actions when the player enters, then shows the press with a colour and a dip
 * that a delayed call undoes.
 */
#include "runner/Run_Switch.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Control.h"

void Run_Switch::start() {
    if (zg::MeshRenderer* m = mesh.get()) {
        _init = m->transform().position();
        m->set_color(RestColor());
    }
}

void Run_Switch::on_trigger_enter(zg::Collider& other) {
    if (other.game_object().compare_tag("Player")) OnPick();
}

void Run_Switch::OnPick() {
    // The actions run even when the plate has no mesh to move.
    run_actions(onPick);
    zg::MeshRenderer* m = mesh.get();
    if (!m) return;
    m->set_color(kCyan);
    m->transform().translate({0, -kDip, 0});
    const zg::Ref<Run_Switch> self(this);
    engine()
        .tweens()
        .delayed_call(kRestoreSeconds,
                      [self] {
                          Run_Switch* s = self.get();
                          zg::MeshRenderer* plate = s ? s->mesh.get() : nullptr;
                          if (!plate) return;
                          // Setting the stored position, not adding kDip back, means two presses
                          // within 2 s, a dip of 0.2 in all, still end at the rest height.
                          plate->transform().set_position(s->_init);
                          plate->set_color(s->RestColor());
                      })
        .set_target(&game_object());
}
