#pragma once
// What the game is drawn on: the window (or, with --headless --render, an offscreen picture with
// no display at all) and the renderer that draws the engine's scene into it. It is the automation
// driver's view: in the window every frame a command runs is drawn, offscreen frames are drawn
// only when a screenshot asks (drawing every frame would cost milliseconds each and change
// nothing the game computes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/automation_view.h"

namespace zg {

class Engine;
class Renderer;
class Window;

struct GameViewConfig {
    bool offscreen = false;
    int width = 540;
    int height = 960;
    std::optional<int64_t> frame_limit;  // --frames: the window closes after this many drawn frames
};

class GameView final : public AutomationView {
public:
    // nullptr with the reason (no display: says to run with --headless) when there is no window.
    static std::unique_ptr<GameView> open(const GameViewConfig& config, std::string& error);
    // Waits for screenshots still being written; the renderer goes before the window.
    ~GameView() override;
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // The engine drawn from now on; its screen takes the picture's size. Call before the first
    // scene is built, so that it is laid out for the screen it is shown on.
    void attach(Engine& engine);
    // The window's events: the pointer into the engine, size changes into its screen. False once
    // the window has been closed or the frame limit reached.
    bool pump();
    // Draws the engine's current state and shows it.
    void draw();

    bool frame_ran() override;
    ScreenshotOutcome screenshot(const std::string& path) override;

    // Runs before each frame is drawn, and after each frame the driver runs (drawn or not).
    void set_frame_hook(std::function<void()> hook) { frame_hook_ = std::move(hook); }

    int64_t frames_drawn() const { return frames_drawn_; }
    bool offscreen() const { return offscreen_; }
    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }

private:
    GameView() = default;

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    Engine* engine_ = nullptr;
    bool offscreen_ = false;
    bool unpaced_ = false;  // swaps that wait for nothing (SDL's offscreen driver)
    std::optional<int64_t> frame_limit_;
    std::function<void()> frame_hook_;
    int64_t frames_drawn_ = 0;
};

}  // namespace zg
