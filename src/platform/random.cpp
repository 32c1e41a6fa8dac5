/*
 * Turns one 64-bit generator into integers and floats. set_seed expands the seed into four state
 * words, and the other methods draw from next_u64, so the order of calls decides which numbers
 * they get.
 */
#include "platform/random.h"

namespace zg {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::set_seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**
uint64_t Random::next_u64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::value() { return static_cast<float>(next_u64() >> 40) * (1.0f / 16777216.0f); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For a span of 6 the top 4 of the 2^64 values are redrawn, leaving a count that 6 divides
    // evenly.
    do r = next_u64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    // Dividing by 2^24 - 1 lets t reach 1, so max can come out; value() divides by 2^24 and stays
    // below 1.
    float t = static_cast<float>(next_u64() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

}  // namespace zg
