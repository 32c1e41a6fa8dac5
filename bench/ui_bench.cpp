// Cost of the UI's side of a frame: hit tests over a busy screen (a shop grid of 400 buttons with
// icons and labels under a few panels), and a frame with a finger held and moving over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace {

// 400 buttons in a 20 x 20 grid, each an image with an icon image and a label: 1,200 controls.
void build_shop(zg::Engine& engine) {
    zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
    zg::RectTransform* panel = zg::make_stretched_rect(canvas->game_object(), "Panel");
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 20; ++col) {
            zg::Button* b = zg::make_button(panel->game_object(), "item", "9", {50, 90});
            b->get_component<zg::RectTransform>()->place({0, 1}, {col * 54.0f, -row * 96.0f}, {50, 90});
            zg::make_image(b->game_object(), "icon", {40, 40}, "coin");
        }
}

void BM_UiRaycastAll(benchmark::State& state) {
    zg::Engine engine;
    build_shop(engine);
    std::vector<zg::UiRaycastHit> hits;
    float x = 0;
    for (auto _ : state) {
        x = x > 1070 ? 0 : x + 7.0f;
        engine.ui().raycast_all({x, 500}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["controls"] = 1201;
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_UiHeldFingerFrame(benchmark::State& state) {
    zg::Engine engine;
    build_shop(engine);
    engine.input().queue_press({100, 100});
    engine.step(1.0f / 60.0f);
    float x = 100;
    for (auto _ : state) {
        x = x > 1000 ? 100 : x + 3.0f;
        engine.input().queue_move({x, 100 + x});
        engine.step(1.0f / 60.0f);
    }
    state.counters["controls"] = 1201;
}
BENCHMARK(BM_UiHeldFingerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
