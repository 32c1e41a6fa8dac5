// Frame cost of the UI on the offscreen GL context at 540 x 960 (Mesa's software rasteriser on
// the build machines), GPU work included: each frame ends with glFinish, as a swap would wait.
//
//   BM_RenderUiScreen/0   the 30-box scene alone, for reference
//   BM_RenderUiScreen/1   the same with the battle's HUD over it: 60 images (9 of them icons,
//                         20 health bars), 30 texts
//   BM_RenderUiScreen/2   and a popup of reward cards over a dimmed screen on top (95 images,
//                         45 texts): most pixels are blended three times
//   BM_UiCollect/0        the UI feature's own work for the HUD: the walk, layouts, vertices and
//                         batches, without drawing
//   BM_UiCollect/1        the same with every text changing every frame (each laid out again)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "offscreen_bench.h"
#include "platform/engine.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "render/renderer.h"
#include "render/ui/ui_feature.h"
#include "render/window/window.h"

namespace {

using namespace zg;

struct Offscreen : zg::bench::Offscreen {
    using zg::bench::Offscreen::Offscreen;
    void frame(Engine& engine) { draw(engine); }
};

void build_boxes(Engine& e) {
    GameObject* cam = e.create("Main Camera");
    cam->set_tag(Camera::kMainTag);
    cam->transform().set_position({0, 14, -11});
    cam->transform().set_euler_angles({50, 0, 0});
    cam->add_component<Camera>()->set_clear_color({0.55f, 0.75f, 0.95f, 1});
    e.create("Sun")->add_component<Light>(Color::white(), 0.8f)->transform().set_euler_angles({50, 30, 0});
    GameObject* floor = e.create("floor");
    floor->transform().set_local_scale({1.2f, 1, 2});
    floor->add_component<MeshRenderer>(PrimitiveShape::Plane, Color{0.4f, 0.7f, 0.3f, 1});
    for (int i = 0; i < 30; ++i) {
        GameObject* o = e.create("box");
        o->transform().set_position({float(i % 5) * 1.6f - 3.2f, 0.5f, float(i / 5) * 1.6f - 6.0f});
        o->add_component<MeshRenderer>(PrimitiveShape::Box, Color{i < 15 ? 0.2f : 0.9f, 0.4f, i < 15 ? 0.9f : 0.2f, 1});
    }
}

// Placed by its centre in canvas coordinates (top-left origin, y down).
template <class T>
T* at(T* c, Vec2 centre) {
    RectTransform* r = c->template get_component<RectTransform>();
    r->set_anchors({0, 1}, {0, 1});
    r->set_anchored_position({centre.x, -centre.y});
    return c;
}

struct Screen {
    std::vector<Text*> texts;
    int images = 0;

    Image* image(GameObject& parent, Vec2 c, Vec2 size, const Color& color, const char* sprite) {
        ++images;
        return at(make_image(parent, "image", size, sprite, color), c);
    }
    Text* text(GameObject& parent, Vec2 c, Vec2 size, std::string t, float font) {
        Text* x = at(make_text(parent, "text", std::move(t), size, font), c);
        texts.push_back(x);
        return x;
    }
    Button* button(GameObject& parent, Vec2 c, Vec2 size, const char* label, const Color& color) {
        Button* b = at(make_button(parent, "button", label, size), c);
        Image* look = b->get_component<Image>();
        look->set_sprite("button");
        look->set_color(color);
        ++images;
        texts.push_back(b->game_object().child(0)->get_component<Text>());
        return b;
    }
};

// The battle's HUD: a top bar with currencies, level and wave, twenty health bars over the
// units (a dozen with level labels), five shop buttons with prices and a fight button.
void build_hud(Engine& e, Screen& s) {
    GameObject& canvas = make_canvas(e, "Hud")->game_object();
    s.image(canvas, {540, 70}, {1080, 140}, {0.1f, 0.12f, 0.2f, 0.85f}, "");
    for (int i = 0; i < 2; ++i) {
        const float x = 180 + 330.0f * float(i);
        s.image(canvas, {x, 70}, {280, 84}, {0, 0, 0, 0.4f}, "panel_round");
        s.image(canvas, {x - 100, 70}, {76, 76}, Color::white(), i ? "gem" : "coin");
        s.text(canvas, {x + 30, 70}, {190, 70}, i ? "1,250" : "38,400", 44)->set_bold(true);
    }
    s.text(canvas, {820, 50}, {300, 50}, "Level 12", 40)->set_bold(true);
    s.text(canvas, {820, 105}, {300, 40}, "Wave 3/5", 32);
    s.image(canvas, {1010, 70}, {90, 90}, {0.3f, 0.3f, 0.35f, 1}, "circle");
    s.image(canvas, {1010, 200}, {90, 90}, {0.3f, 0.3f, 0.35f, 1}, "circle");
    for (int i = 0; i < 2; ++i) s.image(canvas, {700 + 50.0f * float(i), 200}, {44, 44}, Color::white(), "star");
    s.text(canvas, {1010, 280}, {120, 40}, "x2", 32)->set_bold(true);
    for (int i = 0; i < 20; ++i) {
        const Vec2 c{140 + 200.0f * float(i % 5), 600 + 190.0f * float(i / 5)};
        s.image(canvas, c, {110, 20}, {0.1f, 0.1f, 0.1f, 0.8f}, "rounded");
        Image* fill = s.image(canvas, c, {104, 14}, {i < 10 ? 0.2f : 0.9f, i < 10 ? 0.8f : 0.2f, 0.2f, 1}, "rounded");
        fill->set_type(ImageType::Filled);
        fill->set_fill_method(FillMethod::Horizontal);
        fill->set_fill_amount(0.3f + 0.035f * float(i));
        if (i < 14) s.text(canvas, c - Vec2(0, 32), {110, 36}, "Lv " + std::to_string(1 + i % 6), 28)->set_bold(true);
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 c{120 + 210.0f * float(i), 1560};
        s.button(canvas, c, {190, 190}, i % 2 ? "Archer" : "Knight", {0.25f, 0.5f, 0.9f, 1});
        s.image(canvas, c + Vec2(-40, 60), {44, 44}, Color::white(), "coin");
        s.text(canvas, c + Vec2(20, 60), {110, 44}, std::to_string(100 * (i + 1)), 34)->set_bold(true);
    }
    s.button(canvas, {540, 1780}, {520, 150}, "FIGHT", {0.95f, 0.6f, 0.1f, 1});
}

// A popup over the HUD: the screen dimmed, a panel of twelve reward cards with icons and labels,
// two buttons. The worst case for the rasteriser: most of the screen is covered three times.
void build_popup(Engine& e, Screen& s) {
    GameObject& canvas = make_canvas(e, "Popup", 1)->game_object();
    s.image(canvas, {540, 960}, {1080, 1920}, {0, 0, 0, 0.35f}, "");
    GameObject& popup =
        s.image(canvas, {540, 1000}, {940, 1300}, {0.95f, 0.93f, 0.88f, 1}, "panel_round")->game_object();
    s.image(popup, {470, 80}, {940, 160}, {0.9f, 0.55f, 0.15f, 1}, "panel_round");
    s.text(popup, {470, 80}, {800, 120}, "Daily Rewards", 72)->set_bold(true);
    for (int i = 0; i < 12; ++i) {
        const Vec2 c{150 + 320.0f * float(i % 3), 290 + 230.0f * float(i / 3)};
        s.image(popup, c, {280, 210}, {1, 1, 1, 1}, "panel");
        s.image(popup, c - Vec2(0, 20), {110, 110}, Color::white(), i % 3 == 0 ? "coin" : i % 3 == 1 ? "gem" : "star");
        s.text(popup, c + Vec2(0, 70), {260, 60}, "Day " + std::to_string(i + 1), 40)
            ->set_color({0.2f, 0.2f, 0.25f, 1});
    }
    for (int i = 0; i < 2; ++i)
        s.button(popup, {250 + 440.0f * float(i), 1200}, {380, 120}, i ? "Claim" : "Later", {0.3f, 0.7f, 0.3f, 1});
}

void BM_RenderUiScreen(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    build_boxes(engine);
    Screen screen;
    if (state.range(0) >= 1) build_hud(engine, screen);
    if (state.range(0) >= 2) build_popup(engine, screen);
    for (int i = 0; i < 3; ++i) gl.frame(engine);
    for (auto _ : state) gl.frame(engine);
    state.counters["draw_calls"] = gl.renderer->stats().draw_calls;
    state.counters["triangles"] = gl.renderer->stats().triangles;
    state.counters["images"] = screen.images;
    state.counters["texts"] = double(screen.texts.size());
}
BENCHMARK(BM_RenderUiScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_UiCollect(benchmark::State& state) {
    Offscreen gl(state);
    if (!gl.renderer) return;
    Engine engine;
    gl.window->sync_screen_size(engine);
    Screen screen;
    build_hud(engine, screen);
    RenderStats stats;
    UiFeature feature(gl.window->gl(), stats);
    std::string error;
    if (!feature.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameContext frame;
    frame.engine = &engine;
    frame.width = gl.window->drawable_width();
    frame.height = gl.window->drawable_height();
    DrawList list;
    const bool changing = state.range(0) != 0;
    // Two texts per label, swapped each frame, so a changing frame lays out every label again.
    std::vector<std::string> words[2];
    for (Text* t : screen.texts) {
        words[0].push_back(t->text());
        words[1].push_back(t->text() + "!");
    }
    for (int i = 0; i < 3; ++i) {
        for (size_t k = 0; k < screen.texts.size(); ++k) screen.texts[k]->set_text(words[i % 2][k]);
        list.clear();
        feature.collect(frame, 0, list);
    }
    int n = 0;
    for (auto _ : state) {
        if (changing)
            for (size_t k = 0; k < screen.texts.size(); ++k) screen.texts[k]->set_text(words[n % 2][k]);
        ++n;
        list.clear();
        feature.collect(frame, 0, list);
        benchmark::DoNotOptimize(feature.vertex_count());
    }
    state.counters["vertices"] = double(feature.vertex_count());
}
BENCHMARK(BM_UiCollect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
