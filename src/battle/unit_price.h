#pragma once
// The coin price of one unit of a kind: 2 to the power of its evolution level (plus a bonus that
// grows with the level index), plus 20 times the square of the units of that kind added so far.
//
// The power is taken in single precision and truncated, as the price has always been. The square
// is taken in 64 bits: from 10,363 purchases a 32-bit n * n * 20 wraps negative. Every price is
// capped at kMaxUnitPrice so that the bundle price (price x 640) still fits in 64 bits.
#include <cstdint>

inline constexpr int64_t kMaxUnitPrice = INT64_MAX / 640;

// 3 from level index 21, 2 from 11, 1 from 8, else 0.
int32_t LevelPriceBonus(int32_t level_unlock);
// `level` is the stored evolution level with the level bonus already added (in 64 bits: a
// corrupt stored level near the top of the 32-bit range plus the bonus does not fit in 32);
// `spawn_count` the stored purchase counter of the kind. Never negative, never above
// kMaxUnitPrice.
int64_t UnitCoinPrice(int64_t level, int32_t spawn_count);
// The price of a kind's next unit from what the store holds: its evolution level, the level index
// reached (level_unlock) and its purchase counter.
int64_t StoredUnitCoinPrice(int32_t stored_level, int32_t level_unlock, int32_t spawn_count);
