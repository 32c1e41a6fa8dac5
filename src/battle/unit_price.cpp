#include "battle/unit_price.h"

#include <cmath>

int32_t LevelPriceBonus(int32_t level_unlock) {
    if (level_unlock >= 21) return 3;
    if (level_unlock >= 11) return 2;
    if (level_unlock >= 8) return 1;
    return 0;
}

int64_t UnitCoinPrice(int64_t level, int32_t spawn_count) {
    const float power = std::pow(2.0f, static_cast<float>(level));
    // A corrupt stored level must not turn into an undefined float-to-integer conversion.
    const int64_t base = power >= static_cast<float>(kMaxUnitPrice) ? kMaxUnitPrice : static_cast<int64_t>(power);
    const int64_t n = spawn_count;
    // n * n fits in 64 bits for any 32-bit n; times 20 may not.
    const int64_t square = n * n;
    if (square > (kMaxUnitPrice - base) / 20) return kMaxUnitPrice;
    return base + square * 20;
}

int64_t StoredUnitCoinPrice(int32_t stored_level, int32_t level_unlock, int32_t spawn_count) {
    return UnitCoinPrice(int64_t{stored_level} + LevelPriceBonus(level_unlock), spawn_count);
}
