// Frame cost of the renderer at 540 x 960 on the offscreen GL context (Mesa's software
// rasteriser on the build machines), GPU work included: each frame ends with glFinish, as a
// swap would wait for it.
//
//   BM_RenderBoard30    the battle board: 15 allies and 15 enemies on a board of 15 cells
//   BM_Render500        500 moving objects of mixed shapes over a floor, with fog
//   BM_Render500Figures 500 moving figures of six primitives each (body, head, arms, legs): the
//                       shape of the crowd the character models will make
//   BM_ScreenshotReadBack   what a screenshot costs the frame (the read-back; the PNG is encoded
//                           on a worker)
//   BM_PngEncode        the PNG encoding the worker does, for scale
//   BM_OpenToFirstFrame window, context, shaders and the first frame of the board
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "offscreen_bench.h"
#include "platform/engine.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/outline.h"
#include "platform/scene3d/render_settings.h"
#include "render/capture/screenshot_writer.h"
#include "render/renderer.h"
#include "render/window/window.h"

namespace {

using namespace zg;

struct Offscreen : zg::bench::Offscreen {
    using zg::bench::Offscreen::Offscreen;
    void frame(Engine& engine) { draw(engine); }
};

MeshRenderer* add(Engine& e, PrimitiveShape shape, const Color& c, const Vec3& at, const Vec3& scale = {1, 1, 1}) {
    GameObject* o = e.create("mesh");
    o->transform().set_position(at);
    o->transform().set_local_scale(scale);
    return o->add_component<MeshRenderer>(shape, c);
}

void add_camera_and_light(Engine& e, const Vec3& at, const Vec3& euler) {
    GameObject* cam = e.create("Main Camera");
    cam->set_tag(Camera::kMainTag);
    cam->transform().set_position(at);
    cam->transform().set_euler_angles(euler);
    cam->add_component<Camera>()->set_clear_color({0.55f, 0.75f, 0.95f, 1});
    e.create("Sun")->add_component<Light>(Color::white(), 0.8f)->transform().set_euler_angles({50, 30, 0});
}

// The board: 15 cells, a unit of body, head and weapon on each side's cells.
void build_board(Engine& e) {
    add_camera_and_light(e, {0, 14, -11}, {50, 0, 0});
    add(e, PrimitiveShape::Plane, {0.4f, 0.7f, 0.3f, 1}, {0, 0, 0}, {1.2f, 1, 2});
    for (int cell = 0; cell < 15; ++cell) {
        const float x = float(cell % 5) * 1.6f - 3.2f, z = float(cell / 5) * 1.6f - 6.0f;
        add(e, PrimitiveShape::Box, {0.8f, 0.8f, 0.7f, 1}, {x, 0.05f, z}, {1.4f, 0.1f, 1.4f});
    }
    for (int side = 0; side < 2; ++side)
        for (int unit = 0; unit < 15; ++unit) {
            const float x = float(unit % 5) * 1.6f - 3.2f, z = float(unit / 5) * 1.6f + (side ? 2.0f : -6.0f);
            const Color body = side ? Color{0.9f, 0.2f, 0.2f, 1} : Color{0.2f, 0.4f, 0.9f, 1};
            add(e, PrimitiveShape::Capsule, body, {x, 0.6f, z}, {0.6f, 0.5f, 0.6f});
            add(e, PrimitiveShape::Sphere, {1, 0.85f, 0.7f, 1}, {x, 1.3f, z}, {0.45f, 0.45f, 0.45f});
            add(e, PrimitiveShape::Cylinder, {0.6f, 0.6f, 0.6f, 1}, {x + 0.35f, 0.8f, z}, {0.1f, 0.4f, 0.1f});
        }
}

void BM_RenderBoard30(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    build_board(engine);
    for (int i = 0; i < 3; ++i) gl.frame(engine);
    for (auto _ : state) gl.frame(engine);
    gl.report(state);
}
BENCHMARK(BM_RenderBoard30)->Unit(benchmark::kMillisecond);

// Warms up, then measures frames in which every object turns, so each frame re-poses them all.
void spin_and_measure(benchmark::State& state, Offscreen& gl, Engine& engine, const std::vector<Transform*>& objects) {
    for (int i = 0; i < 3; ++i) gl.frame(engine);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->set_local_euler_angles({0, t * 90 + float(i), 0});
        gl.frame(engine);
    }
    gl.report(state);
}

void BM_Render500(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    add_camera_and_light(engine, {0, 12, -16}, {30, 0, 0});
    RenderSettings::of(engine).set_fog({true, {0.55f, 0.75f, 0.95f, 1}, 20, 60});
    add(engine, PrimitiveShape::Plane, {0.4f, 0.7f, 0.3f, 1}, {0, 0, 20}, {3, 1, 6});
    const PrimitiveShape shapes[] = {PrimitiveShape::Capsule, PrimitiveShape::Sphere, PrimitiveShape::Box,
                                     PrimitiveShape::Cylinder};
    std::vector<Transform*> moving;
    for (int i = 0; i < 500; ++i) {
        const Vec3 at{float(i % 20) * 1.2f - 12, 0.6f, float(i / 20) * 1.6f};
        moving.push_back(
            &add(engine, shapes[i % 4], {0.2f + float(i % 7) * 0.1f, 0.4f, 0.9f, 1}, at, {0.5f, 0.5f, 0.5f})
                 ->transform());
    }
    moving.front()->game_object().add_component<Outline>();
    spin_and_measure(state, gl, engine, moving);
}
BENCHMARK(BM_Render500)->Unit(benchmark::kMillisecond);

void BM_Render500Figures(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    add_camera_and_light(engine, {0, 12, -16}, {30, 0, 0});
    RenderSettings::of(engine).set_fog({true, {0.55f, 0.75f, 0.95f, 1}, 20, 60});
    add(engine, PrimitiveShape::Plane, {0.4f, 0.7f, 0.3f, 1}, {0, 0, 20}, {3, 1, 6});
    std::vector<Transform*> figures;
    for (int i = 0; i < 500; ++i) {
        GameObject* f = engine.create("figure");
        f->transform().set_position({float(i % 20) * 1.2f - 12, 0, float(i / 20) * 1.6f});
        f->transform().set_local_scale({0.5f, 0.5f, 0.5f});
        const Color body{0.2f + float(i % 7) * 0.1f, 0.4f, 0.9f, 1};
        auto part = [&](PrimitiveShape shape, const Color& c, const Vec3& at, const Vec3& scale) {
            GameObject* p = engine.create("part", f);
            p->transform().set_local_position(at);
            p->transform().set_local_scale(scale);
            p->add_component<MeshRenderer>(shape, c);
        };
        part(PrimitiveShape::Capsule, body, {0, 1.4f, 0}, {0.7f, 0.5f, 0.5f});
        part(PrimitiveShape::Sphere, {1, 0.85f, 0.7f, 1}, {0, 2.3f, 0}, {0.6f, 0.6f, 0.6f});
        for (float side : {-1.0f, 1.0f}) {
            part(PrimitiveShape::Box, body, {side * 0.5f, 1.4f, 0}, {0.2f, 0.8f, 0.2f});
            part(PrimitiveShape::Box, {0.3f, 0.3f, 0.4f, 1}, {side * 0.2f, 0.45f, 0}, {0.25f, 0.9f, 0.25f});
        }
        figures.push_back(&f->transform());
    }
    spin_and_measure(state, gl, engine, figures);
}
BENCHMARK(BM_Render500Figures)->Unit(benchmark::kMillisecond);

void BM_ScreenshotReadBack(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    build_board(engine);
    gl.frame(engine);
    FrameImage image;
    for (auto _ : state) {
        gl.renderer->read_pixels(image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(BM_ScreenshotReadBack)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    build_board(engine);
    gl.frame(engine);
    FrameImage image;
    gl.renderer->read_pixels(image);
    const std::string path = "/tmp/zg_render_bench.png";
    std::string error;
    for (auto _ : state)
        if (!ScreenshotWriter::write_png(path, image, error)) state.SkipWithError(error.c_str());
    std::remove(path.c_str());
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Offscreen gl(state);
        if (!gl.renderer) return;
        Engine engine;
        gl.window->sync_screen_size(engine);
        build_board(engine);
        gl.frame(engine);
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
