// Particle effects drawn offscreen: a playing effect shows, a stopped one leaves the picture as it
// was, the burst takes its look's colour and falls under gravity, and a frame draws the same twice.
// Round spots (shots, shadows) beside them: one draw for all, one spot drawn once however many
// stand on it.
#include "offscreen_fixture.h"
#include "platform/anim/particle_effect.h"
#include "platform/scene3d/round_spot.h"

namespace zg::test {
namespace {

const Rgba8 kBlue{0, 0, 255, 255};

int differing_pixels(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

// Mean screen height of the pixels that are not background, and how many there are.
struct Spread {
    double mean_y = 0;
    int pixels = 0;
};
Spread spread_of(const Image& frame) {
    Spread s;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(frame.pixel(x, y) == kBlue)) {
                s.mean_y += y;
                ++s.pixels;
            }
    if (s.pixels) s.mean_y /= s.pixels;
    return s;
}

class ParticleRender : public OffscreenRender {
protected:
    ParticleEffect* add_effect(const Vec3& at = {0, 0, 0}) {
        GameObject* o = engine.create("burst");
        o->transform().set_position(at);
        ParticleEffect* e = o->add_component<ParticleEffect>();
        // Enabled as it was added, it has played on awake already.
        e->set_play_on_awake(false);
        e->stop();
        e->look.color = {0.2f, 1.0f, 0.3f, 1};
        e->look.count = 60;
        e->look.size = 0.4f;
        e->look.speed = 3.0f;
        e->look.lifetime = 1.0f;
        e->set_duration(1.0f);
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
};

TEST_F(ParticleRender, APlayingEffectShowsAndAStoppedOneDoesNot) {
    add_camera();
    ParticleEffect* e = add_effect();
    const Image empty = render();
    frames(5);
    EXPECT_EQ(differing_pixels(empty, render()), 0) << "not played yet";
    e->play();
    frames(12);
    const Image playing = render();
    EXPECT_GT(differing_pixels(empty, playing), 2000);
    // The burst is in the look's colour: green over the blue sky.
    int green = 0;
    for (int y = 0; y < playing.height; ++y)
        for (int x = 0; x < playing.width; ++x) {
            const Rgba8 p = playing.pixel(x, y);
            green += p.g > 200 && p.r < 200;
        }
    EXPECT_GT(green, 500);
    e->stop();
    EXPECT_EQ(differing_pixels(empty, render()), 0);
}

TEST_F(ParticleRender, AnEndedBurstLeavesNothingAndALoopingOneGoesOn) {
    add_camera();
    ParticleEffect* once = add_effect({-2, 0, 0});
    ParticleEffect* looping = add_effect({2, 0, 0});
    looping->set_looping(true);
    const Image empty = render();
    once->play();
    looping->play();
    frames(90);
    EXPECT_FALSE(once->is_playing());
    const Image later = render();
    for (int y = 0; y < later.height; ++y) {
        for (int x = 0; x < kWidth / 2 - 40; ++x) ASSERT_TRUE(later.pixel(x, y) == empty.pixel(x, y)) << x << "," << y;
    }
    EXPECT_GT(differing_pixels(empty, later), 1000);
}

TEST_F(ParticleRender, GravityPullsTheBurstDown) {
    add_camera();
    ParticleEffect* e = add_effect();
    e->play();
    frames(36);
    const Spread weightless = spread_of(render());
    e->look.gravity = 1.5f;
    const Spread falling = spread_of(render());
    ASSERT_GT(weightless.pixels, 500);
    ASSERT_GT(falling.pixels, 500);
    EXPECT_GT(falling.mean_y, weightless.mean_y + 40) << "lower on the screen";
}

TEST_F(ParticleRender, TheSameMomentDrawsTheSame) {
    add_camera();
    ParticleEffect* e = add_effect();
    e->play();
    frames(20);
    const Image a = render();
    EXPECT_EQ(render().rgba, a.rgba);
    // A second effect in the same place throws its own pattern.
    ParticleEffect* twin = add_effect();
    e->set_enabled(false);
    twin->play();
    frames(20);
    EXPECT_GT(differing_pixels(a, render()), 500);
}

TEST_F(ParticleRender, BlendsOverWhatIsBehind) {
    add_camera();
    add_light(0.5f);
    set_ambient(0.5f);
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {0, 0, 4}, {20, 20, 1});
    ParticleEffect* e = add_effect();
    e->look.color = {0, 1, 0, 0.5f};
    e->look.count = 400;
    e->play();
    frames(6);
    const Image frame = render();
    // Somewhere near the centre a spot lies over the red wall: both colours show through.
    int mixed = 0;
    for (int y = 380; y < 580; ++y)
        for (int x = 170; x < 370; ++x) {
            const Rgba8 p = frame.pixel(x, y);
            mixed += p.r > 60 && p.g > 60;
        }
    EXPECT_GT(mixed, 200);
}

// Seen from above: a shadow on the ground and a hundred shots over it.
TEST_F(ParticleRender, RoundSpotsGoOutInOneDrawAndOnePlaceIsDrawnOnce) {
    add_camera({0, 10, 0}, {0, 0, 1, 1}, {90, 0, 0});
    const auto spot = [&](const Vec3& at, const Color& c, float d, SpotFacing f) {
        GameObject* o = engine.create("spot");
        o->transform().set_position(at);
        return o->add_component<RoundSpot>(c, d, f);
    };
    spot({0, 0, 0}, {0, 0, 0, 0.5f}, 2.0f, SpotFacing::Ground);
    for (int i = 0; i < 100; ++i)
        spot({float(i % 10) * 0.6f - 2.7f, 1, float(i / 10) * 0.3f + 1.5f}, {1, 0.9f, 0.2f, 1}, 0.25f,
             SpotFacing::Camera);
    const Image first = render();
    EXPECT_EQ(renderer().stats().draw_calls, 1u);
    EXPECT_EQ(renderer().stats().instances, 101u);
    EXPECT_TRUE(near_color(first.pixel(kWidth / 2, kHeight / 2), {0, 0, 128, 255}, 8)) << "half the blue under it";
    int yellow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) yellow += first.pixel(x, y).r > 200 && first.pixel(x, y).g > 180;
    EXPECT_GT(yellow, 100 * 20) << "every shot shows";

    // A squad standing on one place casts one shadow, not a darker one.
    for (int i = 0; i < 40; ++i) spot({0, 0, 0}, {0, 0, 0, 0.5f}, 2.0f, SpotFacing::Ground);
    EXPECT_EQ(render().rgba, first.rgba);
    EXPECT_EQ(renderer().stats().merged, 40u);
    // Hidden, the shots leave the shadow alone.
    for (RoundSpot* s : RoundSpot::all(engine))
        if (s->facing() == SpotFacing::Camera) s->set_visible(false);
    EXPECT_EQ(renderer().stats().instances, 101u);
    render();
    EXPECT_EQ(renderer().stats().instances, 1u);
}

}  // namespace
}  // namespace zg::test
