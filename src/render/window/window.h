#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, portrait 540 x 960 by default,
// resizable, frames paced by vsync. It feeds the pointer (mouse or touch) into the engine's
// input and keeps the engine's screen size equal to its drawable size in pixels.
//
// Offscreen, it uses SDL's offscreen video driver: an EGL context with no display at all, for
// headless rendering and screenshots in CI. A normal window on a machine with no display fails
// with a clear message rather than silently opening nowhere. One window at a time per process.
#include <memory>
#include <string>
#include <string_view>

#include "render/gl/gl_functions.h"
#include "render/window/pointer_events.h"

struct SDL_Window;

namespace zg {

class Engine;

struct WindowConfig {
    int width = 540;
    int height = 960;
    std::string title = "Zorblin Gobbet";
    bool offscreen = false;
    bool vsync = true;
    bool resizable = true;
};

// Reads "WxH" (as in --window 720x1280) into width and height; false with the reason otherwise.
bool parse_window_size(std::string_view text, int& width, int& height, std::string& error);

class Window {
public:
    // How open() begins its error when, offscreen, SDL cannot start video at all (no EGL or GL).
    static constexpr const char* kNoOffscreenVideo = "no offscreen OpenGL ES (SDL's offscreen video driver failed)";

    // nullptr with the reason when no window or context can be made.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every queued SDL event: pointer and touch into engine.input(), size changes into
    // engine.set_screen_size. False once the window has been asked to close.
    bool pump_events(Engine& engine);
    // Brings the engine's screen size to the drawable size (pump_events does this too).
    void sync_screen_size(Engine& engine) const;
    // Shows the frame; waits for vsync when it is on.
    void swap();

    int drawable_width() const;
    int drawable_height() const;
    const GlFunctions& gl() const { return gl_; }
    bool offscreen() const { return offscreen_; }
    bool close_requested() const { return close_requested_; }
    // SDL's video driver in use ("x11", "wayland", "offscreen", ...).
    const char* video_driver() const;
    SDL_Window* sdl_window() const { return window_; }

private:
    Window() = default;
    // Raises the device's pause event when the window goes to or comes back from the background.
    void set_backgrounded(Engine& engine, bool backgrounded);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    GlFunctions gl_;
    PointerEvents pointer_;
    bool offscreen_ = false;
    bool close_requested_ = false;
    bool backgrounded_ = false;
};

}  // namespace zg
