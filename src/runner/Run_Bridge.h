#pragma once
// A bridge over a gap: up at every build of the track, lowered by its switch. A squad that
// reaches the gap while it is up falls and, 3 s later, is lost; a revive continues at posRevive.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class Animator;
class GameObject;
}  // namespace zg

class Run_Bridge : public zg::Component {
public:
    static constexpr float _time = 3.0f;
    static constexpr const char* kDownState = "bridge";
    static constexpr const char* kUpState = "New State";

    zg::Ref<zg::GameObject> triggerDie;
    zg::Ref<zg::Animator> _anim;
    zg::Ref<zg::GameObject> posRevive;
    bool dieByBridge = false;

    void MergeBridge();
    void ResetBridge();
    void Die();

    void awake() override;

private:
    int32_t build_ = 0;  // a fall's loss belongs to the build of the track it happened in
};
