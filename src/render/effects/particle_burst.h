#pragma once
// The particles of an effect at a moment, computed from its look and the time since it was
// played: no state is kept between frames, so a frame can be drawn (or skipped) at any time and a
// screenshot of frame N is the same in every run.
//
// A one-shot effect throws `count` particles at once; a looping one emits `count` a second. Each
// particle's direction, speed (half to all of `speed`), lifetime (60 to 100 % of `lifetime`) and
// size (75 to 125 % of `size`) come from a hash of the effect's seed and the particle's number,
// never from the game's random source. Directions cover the sphere, or the upper half when the
// effect has gravity, so falling bursts fountain up first. A particle moves from the effect's
// position (world units, not scaled by its transform), falls under gravity times `gravity`,
// shrinks to 40 % and fades out over the last 40 % of its life.
#include <cstdint>
#include <vector>

#include "platform/anim/particle_effect.h"
#include "platform/math.h"

namespace zg {

struct ParticleInstance {
    Vec4 centre_size;  // world position, size
    Vec4 color;
};

struct BurstInput {
    ParticleLook look;
    bool looping = false;
    float time = 0;  // seconds since play
    uint32_t seed = 0;
    Vec3 origin{0};
    Vec3 gravity{0, -9.81f, 0};  // the world's; the look's gravity multiplies it
};

constexpr int kMaxParticlesPerEffect = 1024;

// Appends the living particles; returns how many.
int emit_burst(const BurstInput& in, std::vector<ParticleInstance>& out);
// Distance from the origin no particle of the look passes (for culling).
float burst_reach(const ParticleLook& look, const Vec3& gravity);
// A seed for an object that stays the same for its life.
uint32_t particle_seed(uint32_t slot, uint32_t generation);

}  // namespace zg
