// The browser's frame callback drives the window (requestAnimationFrame through
// emscripten_set_main_loop): play_in_window hands the game to it and returns, so main returns
// and the page keeps running. Nothing blocks: the picture shows when the callback returns.
//
// The page going out of sight (another tab, the phone's home screen, the tab being closed) is the
// game going to the background. No frame runs while the page is hidden, so that pause is handed
// to the game at once: what it keeps when it goes (the time the player left) is stored before
// the browser may end the page. Coming back reaches the game in the next frame.
#include "app/window_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/fixed_frame_steps.h"
#include "platform/engine.h"
#include "platform/services/device_services.h"
#include "platform/services/lifecycle_events.h"

namespace zg {
namespace {

struct WebLoop {
    std::unique_ptr<RunningGame> game;
    FixedFrameSteps steps;
    double last_ms;
};

WebLoop* g_loop = nullptr;  // while the game runs

void frame(void* arg) {
    auto* loop = static_cast<WebLoop*>(arg);
    GameView& view = *loop->game->view;
    if (!view.pump()) {
        emscripten_cancel_main_loop();
        g_loop = nullptr;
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

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!g_loop) return EM_FALSE;
    LifecycleEvents& life = g_loop->game->session->engine().device().lifecycle();
    life.raise_pause(event->hidden != 0);
    if (event->hidden) life.dispatch();
    return EM_FALSE;
}

}  // namespace

void play_in_window(std::unique_ptr<RunningGame> game) {
    const double frame_time = game->frame_time;
    g_loop = new WebLoop{std::move(game), FixedFrameSteps(frame_time), emscripten_get_now()};
    // Beside SDL's own listener, which it does not replace.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
    // Not simulate_infinite_loop: its unwinding would run the destructors of run_zorblin's frame.
    emscripten_set_main_loop_arg(frame, g_loop, 0, false);
}

}  // namespace zg
