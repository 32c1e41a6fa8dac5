#pragma once
// Coin arithmetic that cannot wrap: rewards are products of prices and multipliers, and a
// balance near the top of the 64-bit range must stay there rather than turn negative.
#include <cmath>
#include <cstdint>
#include <limits>

namespace CoinMath {

inline int64_t Add(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t Mul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// A float amount with its fraction dropped, held inside the 64-bit range (a plain cast of a
// value beyond it is undefined).
inline int64_t Truncate(float v) {
    constexpr float kTop = 9.2233715e18f;  // the largest float below 2^63
    if (std::isnan(v)) return 0;
    if (v >= kTop) return std::numeric_limits<int64_t>::max();
    if (v <= -kTop) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

inline int32_t AddGem(int32_t a, int32_t b) {
    int32_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace CoinMath
