#pragma once
// Coin arithmetic that cannot wrap: rewards are products of prices and multipliers, and a
// balance near the top of the 64-bit range must stay there rather than turn negative.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/saturating.h"

namespace CoinMath {

// Held at either end of the range: a negative amount (a charge) stops at the bottom.
inline int64_t Add(int64_t a, int64_t b) { return saturating_add(a, b); }

inline int64_t Mul(int64_t a, int64_t b) { return saturating_mul(a, b); }

// A balance after a payout that is never negative: an amount below zero pays nothing.
inline int64_t Pay(int64_t balance, int64_t amount) { return amount > 0 ? saturating_add(balance, amount) : balance; }

// A float amount with its fraction dropped, held inside the 64-bit range (a plain cast of a
// value beyond it is undefined).
inline int64_t Truncate(float v) {
    constexpr float kTop = 9.2233715e18f;  // the largest float below 2^63
    if (std::isnan(v)) return 0;
    if (v >= kTop) return std::numeric_limits<int64_t>::max();
    if (v <= -kTop) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

inline int32_t AddGem(int32_t a, int32_t b) { return saturating_add(a, b); }

}  // namespace CoinMath
