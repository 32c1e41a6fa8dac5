#pragma once
// An engine on the fixed frame time with helpers to step it and to note the frame a tween ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace zg::testing {

inline constexpr float kDt = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        // Tweens start from a frame other than 0, so that an off-by-one against the frame count
        // cannot pass by accident.
        frames(7);
    }
    TweenManager& tweens() { return engine.tweens(); }
    uint64_t frame() const { return engine.time().frame_count; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // Frames stepped until `done` becomes true (at most `limit`); -1 if it never does.
    template <class F>
    int frames_until(F done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.step(kDt);
            if (done()) return i;
        }
        return -1;
    }

    Engine engine;
};

}  // namespace zg::testing
