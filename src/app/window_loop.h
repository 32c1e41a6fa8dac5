#pragma once
// The window's own frames once no script drives it, until the window is closed or the view's
// frame limit is reached.
//
// On a desktop each frame is the window's events, one engine step of the real time since the
// last frame (FrameClock: measured, clamped), then the picture, paced by vsync. In the browser
// nothing may block: the page's frame callback runs each frame instead (FixedFrameSteps: whole
// steps of the fixed frame time).
#include <memory>

#include "app/running_game.h"

namespace zg {

class Engine;
class GameView;

// Hands the game to the window until it is closed, then ends it. On a desktop it returns once
// the game has ended; in the browser it returns at once and the game lives on with the page.
void play_in_window(std::unique_ptr<RunningGame> game);

// The desktop's loop, which play_in_window runs there: returns when the window closes.
void run_window_loop(GameView& view, Engine& engine);

}  // namespace zg
