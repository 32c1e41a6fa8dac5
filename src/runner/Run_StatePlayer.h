#pragma once
// The animation states of the runner's figures. Landing and Slip have no clip and play nothing.
#include <cstdint>

enum class Run_StatePlayer : int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    RunBack = 3,
    Jump = 4,
    Landing = 5,
    Slip = 6,
    Attack = 7,
    Win = 8,
    Die = 9,
};
