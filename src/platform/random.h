#pragma once
// The one source of game randomness, seedable so that a run replays from its seed and inputs.
// Its own distributions, so a seed gives the same numbers on every standard library.
#include <cstdint>

namespace zg {

class Random {
public:
    explicit Random(uint64_t seed = 1) { set_seed(seed); }
    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t next_u64();
    // Integer in [min, max) like the engine's integer range; returns min when max <= min.
    int range(int min, int max);
    // Float in [min, max].
    float range(float min, float max);
    // Float in [0, 1).
    float value();
    bool chance(float probability) { return value() < probability; }

private:
    uint64_t seed_ = 1;
    uint64_t s_[4] = {};
};

}  // namespace zg
