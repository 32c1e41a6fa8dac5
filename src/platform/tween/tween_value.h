/*
 * Computes tweened values for each supported type and connects them to a getter and a setter.
 * ValueDriver reads the start once in begin() and fixes an absolute end; length() and apply()
 * depend on both, so begin() has to run first. Each apply() computes from those stored ends and
 * not from the last written value, so rounding does not build up from frame to frame.
 */
#pragma once
// Interpolation of the value types a generic tween can drive, and the driver that reads and
// writes such a value through a getter and a setter.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>

#include "platform/math.h"
#include "platform/tween/tween.h"

namespace zg::detail {

template <class T>
inline constexpr bool kIsTweenVector = std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                       std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;
template <class T>
inline constexpr bool kIsTweenInteger = std::is_same_v<T, int64_t> || std::is_same_v<T, int32_t>;
// TweenManager::value() checks this, so an unsupported type fails to compile.
template <class T>
inline constexpr bool kIsTweenValue = kIsTweenVector<T> || kIsTweenInteger<T> || std::is_same_v<T, Color>;

inline Vec4 to_vec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color to_color(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

// Integers are interpolated in 128 bits so that no difference of two 64-bit values overflows;
// the result saturates at the ends of T's range (an overshooting ease may go past them).
template <class T>
T saturate_integer(__int128 v) {
    // The bounds are 128 bits wide so that clamping happens before narrowing: 2147483650 becomes
    // 2147483647 for int32_t.
    constexpr __int128 lo = std::numeric_limits<T>::min();
    constexpr __int128 hi = std::numeric_limits<T>::max();
    return static_cast<T>(std::clamp(v, lo, hi));
}

template <class T>
T interpolate_integer(T from, T to, double t, int64_t cycle) {
    const __int128 change = static_cast<__int128>(to) - static_cast<__int128>(from);
    // Loop ends are computed in integers alone, which keeps them exact. From 10 to 20 in cycle 2,
    // t = 0 gives 30 and t = 1 gives 40.
    if (t == 0.0 || t == 1.0) {
        const __int128 steps = static_cast<__int128>(cycle) + (t == 1.0 ? 1 : 0);
        return saturate_integer<T>(static_cast<__int128>(from) + change * steps);
    }
    // 2^66 is past any reachable end; clamping keeps the conversion to 128 bits defined.
    constexpr long double kLimit = 7.4e19L;
    // The offset is rounded, halves away from zero, before `from` is added: 10 to 15 at t = 0.5
    // has offset 2.5 and gives 13.
    long double offset = static_cast<long double>(change) * (static_cast<long double>(cycle) + t);
    offset = std::clamp(std::roundl(offset), -kLimit, kLimit);
    return saturate_integer<T>(static_cast<__int128>(from) + static_cast<__int128>(offset));
}

// `cycle` shifts the result by whole changes: 1 to 3 at t = 0.5 in cycle 2 gives 1 + 2 * 2.5 = 6.
template <class T>
T interpolate(const T& from, const T& to, double t, int64_t cycle) {
    if constexpr (kIsTweenInteger<T>) {
        return interpolate_integer<T>(from, to, t, cycle);
    } else if constexpr (std::is_same_v<T, Color>) {
        return to_color(interpolate(to_vec4(from), to_vec4(to), t, cycle));
    } else if constexpr (std::is_same_v<T, double>) {
        // Limited to cycle 0, because later cycles end beyond `to`.
        if (cycle == 0 && t == 1.0) return to;
        return from + (to - from) * (static_cast<double>(cycle) + t);
    } else {
        if (cycle == 0 && t == 1.0) return to;  // exact end, whatever the rounding of to - from
        return from + (to - from) * static_cast<float>(static_cast<double>(cycle) + t);
    }
}

template <class T>
T offset_by(const T& from, const T& delta) {
    if constexpr (kIsTweenInteger<T>)
        return saturate_integer<T>(static_cast<__int128>(from) + static_cast<__int128>(delta));
    else if constexpr (std::is_same_v<T, Color>)
        return to_color(to_vec4(from) + to_vec4(delta));
    else
        return from + delta;
}

template <class T>
double distance_between(const T& a, const T& b) {
    // Speed-based tweens divide this by their speed: 10 to 40 at 15 units per second lasts 2 s. A
    // Color is measured over its four channels, alpha included.
    if constexpr (kIsTweenInteger<T>) {
        const __int128 d = static_cast<__int128>(b) - static_cast<__int128>(a);
        return static_cast<double>(d < 0 ? -d : d);
    } else if constexpr (std::is_same_v<T, Color>) {
        return glm::length(to_vec4(b) - to_vec4(a));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return std::abs(static_cast<double>(b) - static_cast<double>(a));
    } else {
        return glm::length(b - a);
    }
}

// Has to fit in kTweenDriverStorage for every T in use, or emplace_driver() fails to compile; mind
// this when adding fields.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(const T&)> set, const T& to)
        : get_(std::move(get)), set_(std::move(set)), to_(to), end_(to) {}
    void begin(bool relative) override {
        // Without a getter the tween starts from T{}.
        from_ = get_ ? get_() : T{};
        end_ = relative ? offset_by(from_, to_) : to_;
    }
    double length() const override { return distance_between(from_, end_); }
    void apply(double t, int64_t cycle) override {
        if (set_) set_(interpolate(from_, end_, t, cycle));
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    // As given by the caller: an end value, or an offset when relative. end_ holds the absolute
    // end.
    T to_;
    T from_{};
    T end_;
};

}  // namespace zg::detail
