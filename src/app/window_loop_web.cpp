// The browser's frame callback drives the window (requestAnimationFrame through
// emscripten_set_main_loop): run_window_loop hands the game to it and returns, so main returns
// and the page keeps running. Nothing blocks: the picture shows when the callback returns.
#include "app/window_loop.h"

#include <emscripten.h>

#include "app/fixed_frame_steps.h"
#include "platform/engine.h"

namespace zg {
namespace {

struct WebLoop {
    std::unique_ptr<DrawnGame> game;
    FixedFrameSteps steps;
    double last_ms;
};

void frame(void* arg) {
    auto* loop = static_cast<WebLoop*>(arg);
    GameView& view = *loop->game->view;
    if (!view.pump()) {
        emscripten_cancel_main_loop();
        delete loop;  // the game ends
        return;
    }
    const double now = emscripten_get_now();
    const int steps = loop->steps.advance((now - loop->last_ms) / 1000.0);
    loop->last_ms = now;
    Engine& engine = loop->game->session->engine();
    for (int i = 0; i < steps; ++i) engine.step(loop->game->frame_time);
    // A frame with no step would draw the same picture again; the canvas keeps the last one.
    if (steps > 0 || view.frames_drawn() == 0) view.draw();
}

}  // namespace

void play_in_window(std::unique_ptr<DrawnGame> game) {
    const double frame_time = game->frame_time;
    auto* loop = new WebLoop{std::move(game), FixedFrameSteps(frame_time), emscripten_get_now()};
    // Not simulate_infinite_loop: its unwinding would run the destructors of run_zorblin's frame.
    emscripten_set_main_loop_arg(frame, loop, 0, false);
}

}  // namespace zg
