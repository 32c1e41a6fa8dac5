#pragma once
// A ramp that throws the squad along a curve to a landing point on a higher (flyUp) or lower
// level of the track, tilting the camera on the way.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class Collider;
class GameObject;
}  // namespace zg

class Run_FlySlope : public zg::Component {
public:
    static constexpr float kFlySpeed = 20.0f;
    static constexpr float kApexUp = 5.0f;
    static constexpr float kApexDown = 3.0f;

    zg::Ref<zg::GameObject> posTo;
    bool flyUp = true;
    zg::Ref<zg::Collider> _collider;

    void Fly();
    // The highest point of the flight from `from` to the landing point `to`.
    static zg::Vec3 Apex(const zg::Vec3& from, const zg::Vec3& to, bool flyUp);

    void awake() override;
    void on_trigger_enter(zg::Collider& other) override;
};
