/*
 * Opens the window and renderer and steps them for the engine. open() must succeed first and
 * attach() must follow before pump(), draw(), frame_ran() or screenshot(), since these work on the
 * attached engine. With a window, frame_ran() pumps events and then draws; offscreen it only runs
 * the hook, leaving screenshot() to render on request.
 */
#include "app/game_view.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "app/display_check.h"
#include "app/process_clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "render/renderer.h"
#include "render/window/window.h"

namespace zg {

std::unique_ptr<GameView> GameView::open(const GameViewConfig& config, std::string& error) {
    if (!config.offscreen && no_display_named()) {
        error =
            "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless, "
            "or --headless --render for screenshots";
        return nullptr;
    }
    WindowConfig wc;
    wc.offscreen = config.offscreen;
    wc.width = config.width;
    wc.height = config.height;
    std::unique_ptr<GameView> view(new GameView());
    // A failure from here on returns nullptr and destroys the half-built view, which is why the
    // destructor has to cope with a missing renderer.
    view->window_ = Window::open(wc, error);
    if (!view->window_) return nullptr;
    view->renderer_ = std::make_unique<Renderer>(view->window_->gl());
    if (!view->renderer_->init(error)) {
        error = "the renderer could not start: " + error;
        return nullptr;
    }
    view->offscreen_ = config.offscreen;
    // Taken from the driver in use and not from config.offscreen, because SDL's offscreen driver
    // can also sit behind a view opened as a window.
    view->unpaced_ = std::strcmp(view->window_->video_driver(), "offscreen") == 0;
    view->frame_limit_ = config.frame_limit;
    return view;
}

GameView::~GameView() {
    if (renderer_) renderer_->flush_screenshots();
    renderer_.reset();
    window_.reset();
}

void GameView::attach(Engine& engine) {
    engine_ = &engine;
    window_->sync_screen_size(engine);
}

bool GameView::pump() {
    assert(engine_);
    // Tested before events are read, so a limit of 0 stops before any frame is drawn; with 3, the
    // fourth call returns false.
    if (frame_limit_ && frames_drawn_ >= *frame_limit_) return false;
    return window_->pump_events(*engine_);
}

void GameView::draw() {
    assert(engine_);
    if (frame_hook_) frame_hook_();
    renderer_->render(*engine_, window_->drawable_width(), window_->drawable_height());
    window_->swap();
    // Nothing shows a frame of SDL's offscreen driver, so its swap never waits, and the software
    // rasteriser queues frame after frame (gigabytes within seconds) unless each one is finished.
    if (unpaced_) window_->gl().Finish();
    if (++frames_drawn_ == 1)
        log_info("window: first frame drawn " + std::to_string(std::lround(seconds_since_process_start() * 1000)) +
                 " ms after start");
}

bool GameView::frame_ran() {
    if (offscreen_) {
        // draw() runs the hook itself, so this branch calls it only because nothing is drawn here.
        if (frame_hook_) frame_hook_();
        return true;
    }
    if (!pump()) return false;
    draw();
    return true;
}

ScreenshotOutcome GameView::screenshot(const std::string& path) {
    assert(engine_);
    ScreenshotOutcome out;
    const int w = window_->drawable_width(), h = window_->drawable_height();
    if (w <= 0 || h <= 0) {
        // A request now would wait for the next frame with an area, and write the file then.
        out.error = "the window has no area to draw into (is it minimised?)";
        return out;
    }
    bool delivered = false;
    std::string error;
    // The callback writes into locals of this call by reference, so the flush has to come before
    // the return.
    const bool asked = renderer_->request_screenshot(path, error, [&](const ScreenshotResult& r) {
        delivered = true;
        out.ok = r.ok;
        out.error = r.error;
    });
    if (!asked) {
        out.error = error;
        return out;
    }
    // Rendered directly and not through draw(), so a screenshot neither runs the frame hook nor
    // counts towards the frame limit.
    renderer_->render(*engine_, w, h);
    if (!offscreen_) window_->swap();
    renderer_->flush_screenshots();
    if (!delivered) out.error = "the frame was read back but never written";
    out.width = w;
    out.height = h;
    return out;
}

}  // namespace zg
