/*
 * Computes a burst's particles directly from its age, with no state kept between calls. Each
 * particle's number and the seed are hashed into its lifetime, direction, speed and size, so the
 * same particle gets the same values on every call. Position, size and fade then follow in closed
 * form from its age.
 */
#include "render/effects/particle_burst.h"

#include <algorithm>
#include <cmath>

namespace zg {
namespace {

// A well-mixed 32-bit hash (lowbias32), so neighbouring particle numbers look unrelated.
uint32_t mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uniform numbers in [0, 1) for particle `index`, channel `k`.
float unit(uint32_t seed, uint32_t index, uint32_t k) {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
    // reached.
    return float(mix32(seed ^ mix32(index * 0x9e3779b9U + k)) >> 8) * (1.0f / 16777216.0f);
}

constexpr float kMinSpeed = 0.5f, kMinLife = 0.6f, kMinSize = 0.75f;
constexpr float kEndSize = 0.4f, kFadeShare = 0.4f;

}  // namespace

uint32_t particle_seed(uint32_t slot, uint32_t generation) {
    return mix32(slot * 0x85ebca6bU ^ mix32(generation + 0x27d4eb2fU));
}

// Adds the farthest flight and the farthest fall over a full lifetime. Speed 4, lifetime 2,
// gravity of length 10 scaled by 0.5 and size 0.2 give 8 + 10 + 0.2 = 18.2.
float burst_reach(const ParticleLook& look, const Vec3& gravity) {
    const float life = std::max(look.lifetime, 0.0f);
    const float fall = 0.5f * glm::length(gravity) * std::abs(look.gravity) * life * life;
    return std::abs(look.speed) * life + fall + look.size;
}

int emit_burst(const BurstInput& in, std::vector<ParticleInstance>& out) {
    const ParticleLook& look = in.look;
    if (look.count <= 0 || !(look.lifetime > 0) || in.time < 0) return 0;
    const Vec3 g = in.gravity * look.gravity;
    const bool fountain = look.gravity > 0;

    // The particle numbers that may still live: all of a one-shot burst; for a looping effect,
    // those born in the last lifetime.
    int64_t first = 0, last = look.count - 1;
    const double rate = double(look.count);
    // When looping, count is a birth rate per second. Count 20, lifetime 1.5 and time 10 give
    // numbers 170 to 200.
    if (in.looping) {
        last = int64_t(std::floor(double(in.time) * rate));
        first = std::max<int64_t>(0, int64_t(std::floor((double(in.time) - look.lifetime) * rate)));
    }
    // Over the limit, the highest numbers are kept, which in a looping effect are the newest
    // particles.
    first = std::max(first, last - kMaxParticlesPerEffect + 1);

    int emitted = 0;
    for (int64_t n = first; n <= last; ++n) {
        const uint32_t i = static_cast<uint32_t>(n);
        const float born = in.looping ? float(double(n) / rate) : 0.0f;
        const float age = in.time - born;
        // Between 0.6 and 1 times the lifetime, so the one-lifetime window above misses no living
        // particle.
        const float life = look.lifetime * (kMinLife + (1 - kMinLife) * unit(in.seed, i, 0));
        if (age < 0 || age >= life) continue;

        // A uniform height and a uniform angle spread directions evenly over the sphere, without
        // crowding at the poles.
        const float z = 2 * unit(in.seed, i, 1) - 1, phi = 2 * math::Pi * unit(in.seed, i, 2);
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 dir{ring * std::cos(phi), z, ring * std::sin(phi)};
        if (fountain) dir.y = std::abs(dir.y);
        const float speed = look.speed * (kMinSpeed + (1 - kMinSpeed) * unit(in.seed, i, 3));
        const float size = look.size * (kMinSize + 2 * (1 - kMinSize) * unit(in.seed, i, 4));

        const float f = age / life;
        const Vec3 p = in.origin + dir * (speed * age) + 0.5f * g * (age * age);
        // Opaque for the first 60% of life, then linear to zero: at f = 0.8 the fade is 0.5.
        const float fade = std::min(1.0f, (1 - f) / kFadeShare);
        out.push_back({Vec4(p, size * (1 - (1 - kEndSize) * f)),
                       Vec4(look.color.r, look.color.g, look.color.b, look.color.a * fade)});
        ++emitted;
    }
    return emitted;
}

}  // namespace zg
