// Steady frames of figures, particles, round spots and lines allocate nothing once the renderer's
// storage has grown: a battle's and a run's frames stay off the heap even as units change state.
#include "offscreen_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/outline.h"
#include "platform/scene3d/round_spot.h"
#include "support/allocation_counter.h"

namespace zg::test {
namespace {

using CharacterFrames = OffscreenRender;

TEST_F(CharacterFrames, SteadyFramesAllocateNothing) {
    add_camera({0, 10, -14}, {0, 0, 1, 1}, {35, 0, 0});
    add_light();
    std::vector<Animator*> animators;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = engine.create("unit");
        o->transform().set_position({float(i % 8) * 1.2f - 4, 0, float(i / 8) * 1.5f});
        CharacterLook look;
        look.item = i % 2 ? CharacterItem::Bomb : CharacterItem::LaserCannon;
        CharacterModel* m = o->add_component<CharacterModel>(look, i % 3 ? FigureTint::Plain : FigureTint::Hostile);
        // A runner's crowd among them: shared poses, some with a gun in hand, some on one spot.
        if (i % 3 == 1) {
            m->set_crowd(true);
            if (i % 2) m->set_crowd_item(CharacterItem::Gun, 1.5f);
            if (i > 20) o->transform().set_position({0, 0, 4});
        }
        Animator* a = o->add_component<Animator>();
        a->add_state("Idle", 2.0f, true);
        a->add_state("Attack", 0.5f, false);
        a->add_state("Run", 0.6f, true);
        animators.push_back(a);
    }
    animators.front()->game_object().add_component<Outline>();
    GameObject* spark = engine.create("spark");
    ParticleEffect* effect = spark->add_component<ParticleEffect>();
    effect->set_looping(true);
    effect->look.count = 200;
    std::vector<RoundSpot*> shots;
    for (int i = 0; i < 300; ++i) {
        shots.push_back(engine.create("shot")->add_component<RoundSpot>(Color{1, 0.9f, 0.3f, 1}, 0.3f));
        engine.create("shadow")->add_component<RoundSpot>(Color{0, 0, 0, 0.4f}, 1.2f, SpotFacing::Ground);
    }
    LineRenderer* beam = engine.create("beam")->add_component<LineRenderer>();
    beam->set_texture("laser");
    const std::vector<Vec3> points{{-4, 1, 0}, {0, 1.5f, 2}, {4, 1, 0}};
    beam->set_positions(points);

    const auto frame = [&](int i) {
        // Units change state as a battle goes; the beam's pattern scrolls.
        if (i % 10 == 0) animators[size_t(i / 10) % animators.size()]->cross_fade(i % 20 ? "Attack" : "Run", 0.1f);
        beam->set_texture_offset({-0.05f * float(i), 0});
        for (size_t k = 0; k < shots.size(); ++k)
            shots[k]->transform().set_position({float(k % 20) - 10, 1, float(k / 20) + 0.1f * float(i % 50)});
        engine.step(1.0 / 60);
        renderer().render(engine, kWidth, kHeight);
    };
    // Every figure kind, state and the particle pool seen once.
    for (int i = 0; i < 120; ++i) frame(i);
    testing::AllocationCounter counter;
    for (int i = 120; i < 180; ++i) frame(i);
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
}  // namespace zg::test
