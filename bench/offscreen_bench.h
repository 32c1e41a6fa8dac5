#pragma once
// The renderer on SDL's offscreen driver for the frame-cost benchmarks: each frame is drawn and
// finished, so the figure includes the software rasteriser's work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "render/renderer.h"
#include "render/window/window.h"

namespace zg::bench {

struct Offscreen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    explicit Offscreen(benchmark::State& state) {
        WindowConfig config;
        config.offscreen = true;
        window = Window::open(config, error);
        if (window) {
            renderer = std::make_unique<Renderer>(window->gl());
            if (!renderer->init(error)) renderer.reset();
        }
        if (!renderer) state.SkipWithError(("no offscreen GL: " + error).c_str());
    }
    ~Offscreen() {
        renderer.reset();  // before its context goes
        window.reset();
    }
    // Draws one frame of the scene as it stands.
    void draw(Engine& engine) {
        renderer->render(engine, window->drawable_width(), window->drawable_height());
        window->gl().Finish();
    }
    void report(benchmark::State& state) const {
        state.counters["draw_calls"] = renderer->stats().draw_calls;
        state.counters["instances"] = renderer->stats().instances;
        state.counters["triangles"] = renderer->stats().triangles;
    }
};

}  // namespace zg::bench
