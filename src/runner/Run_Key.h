#pragma once
// A key on the track. Picked up, it flies up and shrinks, and 1.2 s later adds one to the stored
// keys (never above 3) and disappears. It can be picked up once.
#include <cstdint>
#include <functional>

#include "platform/component.h"

class Run_Key : public zg::Component {
public:
    static constexpr int32_t kMaxKeys = 3;
    static constexpr float kShrinkScale = 0.2f;
    static constexpr float kShrinkSeconds = 2.0f;
    static constexpr float kRise = 5.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kCollectSeconds = 1.2f;

    void DropKey();
    bool picked() const { return picked_; }
    // Told when the key has counted (the track remembers which of its keys are gone).
    std::function<void()> onCollected;

    void on_enable() override;

private:
    bool picked_ = false;
};
