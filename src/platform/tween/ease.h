#pragma once
// Easing curves: map a tween's progress (0 at the start, 1 at the end) to how far the value has
// gone. Back and Elastic overshoot beyond 0..1 on the way; every curve is exactly 0 at 0 and
// exactly 1 at 1, so a finished tween lands on its end value.
#include <cstdint>

namespace zg {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,  // overshoot 1.70158
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// What a new tween uses unless told otherwise: a quick start that settles gently, as the phone
// tweening library the game was designed against does.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` outside 0..1 is clamped.
double evaluate_ease(Ease ease, double t);
const char* ease_name(Ease ease);

}  // namespace zg
