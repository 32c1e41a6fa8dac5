#pragma once
// The beam of laser allies: a projectile that does not fly. Shown by its unit, it draws a line from
// itself towards the nearest enemy that reaches the enemy in 0.25 s and then follows it, hurts that
// enemy once when it arrives, and hides itself 1.2 s later.
#include <cstdint>

#include "battle/ArrowAlly.h"

class ScrollTexture;
namespace zg {
class GameObject;
class LineRenderer;
}  // namespace zg

class LaserBeam : public ArrowAlly {
public:
    zg::Ref<zg::LineRenderer> lineOfSight;
    zg::Ref<ScrollTexture> scrollTexture;
    float timePassed = 0.0f;
    zg::Ref<zg::GameObject> beamStart;  // the muzzle effect
    int32_t numSegments = 0;            // extra line points, each `lenght` along the beam's up axis
    float lenght = 0.0f;
    bool isImpact = false;

    static constexpr float kReachSeconds = 0.25f;
    static constexpr float kHideSeconds = 1.2f;

    // Arms the beam; the unit then shows the beam object.
    void SetLaser(bool allyteam, int32_t damage);

    void awake() override;
    void on_enable() override;
    void update() override;
    void on_trigger_enter(zg::Collider&) override {}

private:
    zg::Sequence IEHide();
};
