/*
 * Carries the whole squad over a ramp by moving its root along a curve. Fly switches off the
 * ramp's trigger, stops the squad, hides the members' shadows and turns the camera; the tween's
 * completion undoes these steps and sets the squad moving again.
 */
#include "runner/Run_FlySlope.h"

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Ally.h"
#include "runner/Run_CamController.h"
#include "runner/Run_Control.h"

void Run_FlySlope::awake() {
    if (!_collider) _collider = get_component<zg::Collider>();
}

void Run_FlySlope::on_trigger_enter(zg::Collider& other) {
    if (other.game_object().compare_tag("Player")) Fly();
}

zg::Vec3 Run_FlySlope::Apex(const zg::Vec3& from, const zg::Vec3& to, bool flyUp) {
    // Measured from the landing when flying up and from the start when flying down. From height 0
    // up to 4 the apex is at 9; from 4 down to 0 it is at 7.
    const float base = flyUp ? to.y : from.y;
    return {from.x, base + (flyUp ? kApexUp : kApexDown), (from.z + to.z) * 0.5f};
}

void Run_FlySlope::Fly() {
    Run_Control* squad = Run_Control::Instance;
    zg::GameObject* landing = posTo.get();
    if (!squad || !landing) return;
    // Off during the flight, so the squad cannot set off the same ramp twice.
    if (zg::Collider* c = _collider.get()) c->set_enabled(false);
    squad->Stop();
    squad->Jump();
    if (Run_CamController* cam = Run_CamController::Instance)
        cam->ChangeCamera(flyUp ? CameraType::Up : CameraType::Down);
    const zg::Vec3 from = squad->transform().position();
    const zg::Vec3 to = landing->transform().position();
    // Both points keep the squad's own x; only height and depth come from the landing.
    std::vector<zg::Vec3> points{Apex(from, to, flyUp), {from.x, to.y, to.z}};
    for (const auto& m : squad->allies)
        if (Run_Ally* a = m.get()) a->Shadow(false);
    const zg::Ref<Run_FlySlope> self(this);
    engine()
        .tweens()
        .path(squad->game_object(), std::move(points), kFlySpeed, zg::PathType::CatmullRom)
        .set_speed_based()
        .set_ease(zg::Ease::Linear)
        .on_complete([self] {
            // The squad and the ramp are looked up again, since either may be gone by the landing.
            Run_Control* s = Run_Control::Instance;
            if (s)
                for (const auto& m : s->allies)
                    if (Run_Ally* a = m.get()) a->Shadow(true);
            if (Run_FlySlope* ramp = self.get())
                if (zg::Collider* c = ramp->_collider.get()) c->set_enabled(true);
            if (Run_CamController* cam = Run_CamController::Instance) cam->ChangeCamera(CameraType::Forward);
            if (s) s->Move();
        });
}
