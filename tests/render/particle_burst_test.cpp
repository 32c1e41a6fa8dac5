// The particles of an effect at a moment: who lives, where they are, and that the same effect at
// the same time is the same picture.
#include <gtest/gtest.h>

#include <vector>

#include "render/effects/particle_burst.h"

namespace zg {
namespace {

// Checks the particles computed for an effect at a given time, without drawing them. Tests start
// from this input, 40 particles living up to a second, change a field or two and pass it to the
// emitting helper. No state is carried from one moment to the next: time and seed are part of the
// input, so a test can jump to any moment.
BurstInput burst(float time, bool looping = false) {
    BurstInput in;
    in.look.count = 40;
    in.look.lifetime = 1.0f;
    in.look.speed = 3.0f;
    in.looping = looping;
    in.time = time;
    in.seed = particle_seed(7, 1);
    in.origin = {1, 2, 3};
    return in;
}

std::vector<ParticleInstance> emit(const BurstInput& in) {
    std::vector<ParticleInstance> out;
    // The returned count must match what was added to a vector that starts empty.
    const int n = emit_burst(in, out);
    EXPECT_EQ(n, int(out.size()));
    return out;
}

TEST(ParticleBurst, AOneShotBurstThrowsItsCountAndDiesOut) {
    EXPECT_EQ(emit(burst(0.0f)).size(), 40u);
    EXPECT_EQ(emit(burst(0.5f)).size(), 40u) << "every life is at least 60 % of the lifetime";
    // Lives run from 0.6 to 1 s, so by 0.8 s some particles have died and others have not.
    const size_t late = emit(burst(0.8f)).size();
    EXPECT_GT(late, 0u);
    EXPECT_LT(late, 40u);
    EXPECT_EQ(emit(burst(1.0f)).size(), 0u);
}

TEST(ParticleBurst, ALoopingEffectKeepsAboutRateTimesLifetimeAlive) {
    // 40 a second living 0.6 to 1 s: about 32 at any time once it has run a while.
    for (float t : {3.0f, 7.25f, 60.5f}) {
        const size_t n = emit(burst(t, true)).size();
        EXPECT_GT(n, 20u) << t;
        EXPECT_LT(n, 42u) << t;
    }
    // At 40 a second, 0.1 s has thrown only about 4.
    EXPECT_LE(emit(burst(0.1f, true)).size(), 5u) << "it starts empty and fills up";
}

TEST(ParticleBurst, SameSeedSameParticlesOtherSeedOthers) {
    const auto a = emit(burst(0.3f)), b = emit(burst(0.3f));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].centre_size, b[i].centre_size);
    BurstInput other = burst(0.3f);
    other.seed = particle_seed(8, 1);
    const auto c = emit(other);
    int moved = 0;
    for (size_t i = 0; i < std::min(a.size(), c.size()); ++i) moved += a[i].centre_size != c[i].centre_size;
    EXPECT_GT(moved, 30);
}

TEST(ParticleBurst, ParticlesFlyOutFromTheOriginWithinReach) {
    const BurstInput in = burst(0.4f);
    const float reach = burst_reach(in.look, in.gravity);
    Vec3 mean{0};
    const auto particles = emit(in);
    for (const ParticleInstance& p : particles) {
        const float d = glm::distance(Vec3(p.centre_size), in.origin);
        // After 0.4 s at speed 3 the farthest particle is 1.2 units out, and the slowest, at half
        // speed, 0.6.
        EXPECT_GT(d, 0.4f * 3.0f * 0.5f - 1e-4f) << "half the speed at least";
        EXPECT_LE(d, 0.4f * 3.0f + 1e-4f);
        EXPECT_LE(d, reach);
        mean += Vec3(p.centre_size);
    }
    mean /= float(particles.size());
    EXPECT_LT(glm::distance(mean, in.origin), 0.5f) << "spread all round";
}

TEST(ParticleBurst, GravityFountainsUpThenPullsDown) {
    BurstInput in = burst(0.05f);
    in.look.gravity = 1.0f;
    Vec3 mean{0};
    // Dividing by the full count gives a true mean only while all 40 live, which holds at 0.05 s.
    for (const ParticleInstance& p : emit(in)) mean += Vec3(p.centre_size) / float(in.look.count);
    EXPECT_GT(mean.y, in.origin.y + 0.05f) << "thrown upwards";
    in.time = 0.9f;
    float low = 0;
    // Counts the particles below the origin; one is enough, as some may still be higher.
    for (const ParticleInstance& p : emit(in)) low += p.centre_size.y < in.origin.y;
    EXPECT_GT(low, 0);
}

TEST(ParticleBurst, ParticlesShrinkAndFade) {
    BurstInput in = burst(0.0f);
    const auto start = emit(in);
    in.time = 0.55f;
    const auto later = emit(in);
    // At 0.55 s even the shortest life, 0.6 s, has not ended, so both lists hold all 40 and are
    // compared index by index.
    ASSERT_EQ(start.size(), later.size());
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_LT(later[i].centre_size.w, start[i].centre_size.w);
        EXPECT_LE(later[i].color.a, start[i].color.a);
    }
}

TEST(ParticleBurst, CountIsCappedPerEffect) {
    BurstInput in = burst(0.1f);
    in.look.count = 100000;
    // At 0.1 s none has died yet, so the number alive is exactly the cap; the looping effect below
    // is only held to no more than that.
    EXPECT_EQ(emit(in).size(), size_t(kMaxParticlesPerEffect));
    in.looping = true;
    in.time = 5;
    EXPECT_LE(emit(in).size(), size_t(kMaxParticlesPerEffect));
}

}  // namespace
}  // namespace zg
