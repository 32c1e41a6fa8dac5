// Frame cost of the character figures at 540 x 960 on the offscreen GL context (Mesa's software
// rasteriser on the build machines), GPU work included (each frame ends with glFinish, as a swap
// would wait for it), with the engine stepped each frame so the figures move.
//
//   BM_CharacterBoard30   the battle board: 15 allies and 15 enemies of mixed kinds, each with a
//                         hit-point bar (two boxes), on 15 cells; target 4 ms
//   BM_Characters500      500 animated figures over a floor with fog; target 8 ms
//   BM_CharacterPose500   the CPU side alone: pose and rig of 500 figures
//   BM_EffectScan2000     what finding the particle effects and lines costs in a scene of 2,000
//                         objects (they keep no list of themselves, so each frame walks the scene)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "offscreen_bench.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/render_settings.h"
#include "render/renderer.h"
#include "render/window/window.h"

namespace {

using namespace zg;

// Each measured frame runs the game's step too: the figures move and their poses change.
struct Offscreen : zg::bench::Offscreen {
    using zg::bench::Offscreen::Offscreen;
    void frame(Engine& engine) {
        engine.step(1.0 / 60);
        draw(engine);
    }
};

void add_camera_and_light(Engine& e, const Vec3& at, const Vec3& euler) {
    GameObject* cam = e.create("Main Camera");
    cam->set_tag(Camera::kMainTag);
    cam->transform().set_position(at);
    cam->transform().set_euler_angles(euler);
    cam->add_component<Camera>()->set_clear_color({0.55f, 0.75f, 0.95f, 1});
    e.create("Sun")->add_component<Light>(Color::white(), 0.8f)->transform().set_euler_angles({50, 30, 0});
}

MeshRenderer* add_box(Engine& e, GameObject* parent, const Color& c, const Vec3& at, const Vec3& scale) {
    GameObject* o = e.create("box", parent);
    o->transform().set_local_position(at);
    o->transform().set_local_scale(scale);
    return o->add_component<MeshRenderer>(PrimitiveShape::Box, c);
}

// A spread of the kinds a board holds: melee, ranged and laser troops at several upgrades.
CharacterLook look_for(int i) {
    static constexpr CharacterItem kItems[] = {CharacterItem::Sword, CharacterItem::Bow,   CharacterItem::LaserEmitter,
                                               CharacterItem::Axe,   CharacterItem::Gun,   CharacterItem::LaserCannon,
                                               CharacterItem::Spear, CharacterItem::Staff, CharacterItem::Hammer};
    static constexpr Headgear kHeadgear[] = {Headgear::None,  Headgear::Cap,   Headgear::Helmet,     Headgear::Visor,
                                             Headgear::Crown, Headgear::Horns, Headgear::KnightHelm, Headgear::Hood};
    CharacterLook look;
    look.item = kItems[i % 9];
    look.headgear = kHeadgear[(i / 3) % 8];
    look.shoulder_pads = i % 4 == 1;
    look.cape = i % 5 == 2;
    look.off_hand = look.item == CharacterItem::Sword && i % 2 ? CharacterItem::Shield : CharacterItem::None;
    look.body = {0.2f + float(i % 7) * 0.1f, 0.4f, 0.9f - float(i % 5) * 0.1f, 1};
    return look;
}

// A figure with an Animator playing one of the states gameplay uses, each at its own phase.
CharacterModel* add_figure(Engine& e, int i, const Vec3& at, float height, FigureTint tint) {
    static constexpr const char* kStates[] = {"Idle", "Run", "Attack", "Walk", "Victory", "Attack"};
    GameObject* o = e.create("unit");
    o->transform().set_position(at);
    o->transform().set_euler_angles({0, tint == FigureTint::Plain ? 0.0f : 180.0f, 0});
    CharacterLook look = look_for(i);
    look.height = height;
    CharacterModel* model = o->add_component<CharacterModel>(look, tint);
    Animator* anim = o->add_component<Animator>();
    anim->add_state("Idle", 2.0f, true);
    anim->add_state("Run", 0.6f, true);
    anim->add_state("Walk", 1.0f, true);
    anim->add_state("Attack", 0.8f, true);
    anim->add_state("Victory", 1.0f, true);
    anim->play(kStates[i % 6], 0, float(i % 10) * 0.1f);
    return model;
}

void BM_CharacterBoard30(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    add_camera_and_light(engine, {0, 14, -11}, {50, 0, 0});
    GameObject* floor = engine.create("floor");
    floor->transform().set_local_scale({1.2f, 1, 2});
    floor->add_component<MeshRenderer>(PrimitiveShape::Plane, Color{0.4f, 0.7f, 0.3f, 1});
    for (int cell = 0; cell < 15; ++cell) {
        const float x = float(cell % 5) * 1.6f - 3.2f, z = float(cell / 5) * 1.6f - 6.0f;
        add_box(engine, nullptr, {0.8f, 0.8f, 0.7f, 1}, {x, 0.05f, z}, {1.4f, 0.1f, 1.4f});
    }
    for (int side = 0; side < 2; ++side)
        for (int unit = 0; unit < 15; ++unit) {
            const float x = float(unit % 5) * 1.6f - 3.2f, z = float(unit / 5) * 1.6f + (side ? 2.0f : -6.0f);
            CharacterModel* m = add_figure(engine, unit + side * 15, {x, 0.1f, z}, 1.4f,
                                           side ? FigureTint::Hostile : FigureTint::Plain);
            // The hit-point bar: a dark back and a green fill over the head.
            GameObject* unit_object = &m->game_object();
            add_box(engine, unit_object, {0.15f, 0.15f, 0.15f, 1}, {0, 1.75f, 0}, {1.0f, 0.12f, 0.05f});
            add_box(engine, unit_object, {0.2f, 0.85f, 0.2f, 1}, {-0.1f, 1.75f, -0.03f}, {0.8f, 0.1f, 0.05f});
        }
    for (int i = 0; i < 3; ++i) gl.frame(engine);
    for (auto _ : state) gl.frame(engine);
    gl.report(state);
}
BENCHMARK(BM_CharacterBoard30)->Unit(benchmark::kMillisecond);

void build_crowd(Engine& engine, int count) {
    add_camera_and_light(engine, {0, 12, -16}, {30, 0, 0});
    RenderSettings::of(engine).set_fog({true, {0.55f, 0.75f, 0.95f, 1}, 20, 60});
    GameObject* floor = engine.create("floor");
    floor->transform().set_position({0, 0, 20});
    floor->transform().set_local_scale({3, 1, 6});
    floor->add_component<MeshRenderer>(PrimitiveShape::Plane, Color{0.4f, 0.7f, 0.3f, 1});
    for (int i = 0; i < count; ++i) {
        const Vec3 at{float(i % 20) * 1.2f - 12, 0, float(i / 20) * 1.6f};
        add_figure(engine, i, at, 1.3f, i % 2 ? FigureTint::Hostile : FigureTint::Plain);
    }
}

void BM_Characters500(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    build_crowd(engine, 500);
    for (int i = 0; i < 3; ++i) gl.frame(engine);
    for (auto _ : state) gl.frame(engine);
    gl.report(state);
}
BENCHMARK(BM_Characters500)->Unit(benchmark::kMillisecond);

void BM_CharacterPose500(benchmark::State& state) {
    Engine engine;
    build_crowd(engine, 500);
    engine.step(1.0 / 60);
    CharacterRig rig;
    for (auto _ : state) {
        for (const CharacterModel* m : CharacterModel::all(engine)) {
            m->rig(rig);
            benchmark::DoNotOptimize(rig.hand[1][3]);
        }
    }
}
BENCHMARK(BM_CharacterPose500)->Unit(benchmark::kMicrosecond);

void BM_EffectScan2000(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = engine.create("unit");
        o->add_component<CharacterModel>();
        o->add_component<Animator>();
        if (i % 100 == 0) o->add_component<ParticleEffect>();
        if (i % 500 == 0) o->add_component<LineRenderer>();
    }
    std::vector<ParticleEffect*> effects;
    std::vector<LineRenderer*> lines;
    for (auto _ : state) {
        effects.clear();
        lines.clear();
        engine.find_components<ParticleEffect>(effects);
        engine.find_components<LineRenderer>(lines);
        benchmark::DoNotOptimize(effects.data());
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_EffectScan2000)->Unit(benchmark::kMicrosecond);

}  // namespace
