#pragma once
// The window's own frames once no script drives it: each frame the window's events, one engine
// step of the real time since the last frame (FrameClock: measured, clamped), then the picture,
// paced by vsync. Runs until the window is closed or the view's frame limit is reached.
namespace zg {

class Engine;
class GameView;

void run_window_loop(GameView& view, Engine& engine);

}  // namespace zg
