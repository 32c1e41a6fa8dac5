#pragma once
#include <cstdint>

namespace zg {

// The clocks of the frame loop. Game time is scaled by time_scale; unscaled time is real time
// as the frame loop saw it (on the fixed frame time when headless).
struct Time {
    double game_time = 0.0;
    double unscaled_time = 0.0;
    float delta_time = 0.0f;           // game seconds of this frame
    float unscaled_delta_time = 0.0f;  // real seconds of this frame
    float time_scale = 1.0f;
    float fixed_delta_time = 1.0f / 60.0f;  // physics step
    uint64_t frame_count = 0;
    float time() const { return static_cast<float>(game_time); }
    float realtime_since_startup() const { return static_cast<float>(unscaled_time); }
};

}  // namespace zg
