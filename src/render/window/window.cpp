/*
 * Owns SDL's video subsystem, one window and its GL context, and carries SDL's events to the
 * engine. Window::open() builds these in order (driver choice, video, context attributes, window,
 * context, GL functions, swap interval) and gives up with a message at the first step that fails.
 * After that the caller alternates pump_events() and swap(); the first keeps the engine's screen
 * size, pointer and pause state in step with the window. The destructor undoes whatever open() had
 * reached, and g_window_open holds the process to one window.
 */
#include "render/window/window.h"

#include <SDL.h>

#include <charconv>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_services.h"

namespace zg {

namespace {

// Set once video has started and cleared by the destructor, so a failed open() leaves the way free
// for another try.
bool g_window_open = false;

// SDL falls back to its offscreen or dummy driver when there is no display; that is only right
// when someone asked for it.
bool displayless(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Looks for the name anywhere in the variable, since SDL accepts a comma-separated list of drivers
// there.
bool asked_for(const char* driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && std::strstr(wanted, driver) != nullptr;
}

// SDL reads these when it creates the window and the context, so they have to be set before both.
void set_context_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No alpha in the window: a compositor would show the desktop through it.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline effect
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

// Leaves width and height untouched on failure. For "540x960" the first number must stop exactly
// at the x and the second exactly at the end, so "540x960px" is refused.
bool parse_window_size(std::string_view text, int& width, int& height, std::string& error) {
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const bool ok = x != std::string_view::npos &&
                    std::from_chars(text.data(), text.data() + x, w).ptr == text.data() + x &&
                    std::from_chars(text.data() + x + 1, end, h).ptr == end;
    // An empty or overflowing number passes the pointer checks above but leaves its 0 in place,
    // and the lower bound rejects it: "540x" ends here with h = 0.
    if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "window size '" + std::string(text) + "' should be WIDTHxHEIGHT, each 64 to 8192 (e.g. 540x960)";
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (g_window_open) {
        error = "a window is already open";
        return nullptr;
    }
    // The override priority beats an SDL_VIDEODRIVER set in the environment. The reset in the
    // other branch gives the choice back to the environment or to SDL.
    if (config.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // The mouse is the finger, and touches arrive as touches: no made-up events either way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = config.offscreen ? std::string(kNoOffscreenVideo) + ": " + SDL_GetError()
                                 : std::string("no display available (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    // From here on each early return destroys w, and its destructor shuts down video and clears
    // the flag; the failure above returns before there is anything to undo.
    std::unique_ptr<Window> w(new Window());
    g_window_open = true;
    w->offscreen_ = config.offscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!config.offscreen && driver && displayless(driver) && !asked_for(driver)) {
        error = "no display available (SDL found none and fell back to its '" + std::string(driver) +
                "' driver); run with --headless, or --headless --render for screenshots";
        return nullptr;
    }

#ifdef __GLIBC__
    // Mesa's software rasteriser allocates and frees megabytes of vertex data every frame; when the
    // heap hands that back to the system each time, the page faults of taking it again cost more
    // than the drawing (15 ms against 9 for 500 round objects).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    set_context_attributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context also made it current, which loading the functions and reading the
    // version string depend on.
    if (!w->gl_.load(error)) return nullptr;
    // Asking for ES 3.0 does not settle what the driver returns, so the version string is checked;
    // a 3.1 or 3.2 context passes as well.
    const char* version = reinterpret_cast<const char*>(w->gl_.GetString(GL_VERSION));
    if (!version || !std::strstr(version, "OpenGL ES 3")) {
        error = std::string("the GL context is not OpenGL ES 3 (") + (version ? version : "unknown") + ")";
        return nullptr;
    }
    if (config.offscreen) {
        SDL_GL_SetSwapInterval(0);  // no display to wait for
    } else if (!config.vsync) {
        // Interval -1 is adaptive vsync, where a late frame is shown at once instead of waiting
        // for the next refresh. Where the driver refuses it, plain vsync (1) is tried before
        // giving up with a warning.
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        log_warning(std::string("vsync is not available, frames are not paced: ") + SDL_GetError());
    }
    const char* renderer = reinterpret_cast<const char*>(w->gl_.GetString(GL_RENDERER));
    log_info(std::string("window: ") + (driver ? driver : "?") + ", " + version + ", " + (renderer ? renderer : "?"));
    return w;
}

// Also runs on a half-opened window, hence the null checks. The context goes before the window it
// was made for, and video shuts down after both.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    g_window_open = false;
}

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

const char* Window::video_driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// Compares first, so the engine hears of a size only when it differs from its own.
void Window::sync_screen_size(Engine& engine) const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w != engine.screen_width() || h != engine.screen_height()) engine.set_screen_size(w, h);
}

// Syncs the size before polling, so that pointer positions are scaled to the current screen. The
// whole queue is drained even after a close request, and close_requested_ is not reset here, so
// later calls return false too.
bool Window::pump_events(Engine& engine) {
    sync_screen_size(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: close_requested_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
                // A button or finger lifted while another window has the focus may not be reported
                // here, which would leave the drag stuck.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.cancel(engine.input());
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) sync_screen_size(engine);
                // A minimised window is the desktop's "going to the background".
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) set_backgrounded(engine, true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) set_backgrounded(engine, false);
                break;
            case SDL_APP_WILLENTERBACKGROUND: set_backgrounded(engine, true); break;
            case SDL_APP_DIDENTERFOREGROUND: set_backgrounded(engine, false); break;
            default: {
                int ww = 0, wh = 0;
                // Mouse events are in window coordinates, which can differ from drawable pixels on
                // a high-density display, so both sizes are passed on.
                SDL_GetWindowSize(window_, &ww, &wh);
                const Vec2 screen{float(engine.screen_width()), float(engine.screen_height())};
                pointer_.handle(e, {float(ww), float(wh)}, screen, engine.input());
            }
        }
    }
    return !close_requested_;
}

// Minimising and the app events can both report the same change; the comparison lets one pause or
// resume through for each real change.
void Window::set_backgrounded(Engine& engine, bool backgrounded) {
    if (backgrounded == backgrounded_) return;
    backgrounded_ = backgrounded;
    engine.device().lifecycle().raise_pause(backgrounded);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace zg
