#pragma once
// One slice of the lucky wheel: coins or keys, and whether it can be won (the jackpot cannot).
#include <cstdint>

struct LuckyReward {
    enum class type : int32_t { coin = 0, key = 1 };
    type _type = type::coin;
    int32_t count = 0;     // the amount shown and, for coins, paid
    int32_t priority = 1;  // 0 for the jackpot slice, 1 for the slices that can be won
};
