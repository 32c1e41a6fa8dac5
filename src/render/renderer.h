#pragma once
// Draws what the engine's scene holds, from its main camera, into the current GL framebuffer.
// It only reads the scene: the game runs the same with no renderer at all.
//
// A frame: gather the frame context (camera, light, ambient, fog), clear to the camera's colour,
// let every feature collect its items, sort them, then draw pass by pass (opaque, transparent,
// outline, overlay) with each pass's GL state set here. Requested screenshots are read back at the
// end of the frame and written to disk on a worker thread.
#include <memory>
#include <string>
#include <vector>

#include "render/capture/frame_image.h"
#include "render/capture/screenshot_writer.h"
#include "render/draw_list.h"
#include "render/gl/gl_functions.h"
#include "render/render_feature.h"
#include "render/render_stats.h"

namespace zg {

class Engine;

class Renderer {
public:
    explicit Renderer(const GlFunctions& gl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the shaders and uploads the primitive meshes. Needs the context current.
    bool init(std::string& error);

    // One frame of the engine's scene into a target of width x height pixels.
    void render(const Engine& engine, int width, int height);
    const RenderStats& stats() const { return stats_; }

    // Saves the next rendered frame as a PNG at `path`, written off the frame path. False at once
    // when the file cannot be made (the folder does not exist); `done` later reports the outcome of
    // the write, on the thread that calls render() or flush_screenshots().
    bool request_screenshot(const std::string& path, std::string& error, ScreenshotDone done = {});
    // Saves the frame rendered last, now, on this thread.
    bool save_screenshot(const std::string& path, std::string& error);
    // Waits for every screenshot requested so far to be written (a frame must have been rendered
    // since the last request), then reports them.
    void flush_screenshots();
    size_t screenshots_pending() const { return requests_.size() + writer_.pending(); }
    // The frame rendered last, read back now.
    void read_pixels(FrameImage& out) const;

    // Draws in the given passes after the built-in features (characters, particles, UI...).
    void add_feature(std::unique_ptr<RenderFeature> feature);

private:
    void build_frame_context(const Engine& engine, int width, int height);
    void begin_pass(RenderPass pass);
    void capture_requested();

    const GlFunctions& gl_;
    RenderStats stats_;
    FrameContext frame_;
    DrawList list_;
    std::vector<std::unique_ptr<RenderFeature>> features_;
    int last_width_ = 0, last_height_ = 0;

    struct Request {
        std::string path;
        ScreenshotDone done;
    };
    std::vector<Request> requests_;
    ScreenshotWriter writer_;
};

}  // namespace zg
