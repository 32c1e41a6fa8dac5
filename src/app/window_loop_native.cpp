/*
 * Runs the game in a loop that blocks the caller; play_in_window owns the game, which is destroyed
 * when the loop returns.
 */
#include "app/window_loop.h"

#include "app/frame_clock.h"
#include "app/game_view.h"
#include "platform/engine.h"

namespace zg {

void play_in_window(std::unique_ptr<RunningGame> game) { run_window_loop(*game->view, game->session->engine()); }

void run_window_loop(GameView& view, Engine& engine) {
    FrameClock clock;
    while (view.pump()) {
        engine.step(clock.tick());
        view.draw();
    }
}

}  // namespace zg
