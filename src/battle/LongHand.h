#pragma once
// Stretches a unit's two arms towards a target and back: each arm part grows along its local z and
// slides with its hand so the hand reaches the target. Registers itself on the unit above it as
// the melee strike effect and the death hook.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class GameObject;
}

class LongHand : public zg::Component {
public:
    zg::Ref<zg::GameObject> left_hand, right_hand;
    zg::Ref<zg::GameObject> left_long, right_long;
    float left_duration = 0.2f, right_duration = 0.2f;
    zg::Vec3 left_hand_pos{0.0f}, right_hand_pos{0.0f}, left_long_pos{0.0f}, right_long_pos{0.0f};

    static constexpr float kArmLag = 0.1f;

    void DoLongHand(zg::GameObject& target);
    void OnDead();

    void awake() override;

private:
    void Stretch(zg::GameObject* arm, zg::GameObject* hand, const zg::Vec3& arm_rest, const zg::Vec3& hand_rest,
                 float reach, float delay, float duration);
};
