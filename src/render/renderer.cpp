/*
 * Draws a frame by gathering the camera and lighting state, clearing the target, letting the
 * features fill one draw list, and handing the sorted list back to them in runs. A feature's index
 * in features_ is the id in its items, so the vector must not change between collecting and
 * drawing. The built-in features write their counts into the shared stats_. Screenshot requests
 * wait in requests_ until a frame has been drawn, then its pixels go to the writer. init must
 * succeed before the first render.
 */
#include "render/renderer.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/render_settings.h"
#include "render/characters/character_feature.h"
#include "render/effects/line_feature.h"
#include "render/effects/particle_feature.h"
#include "render/mesh/mesh_feature.h"
#include "render/ui/ui_feature.h"

namespace zg {

// The function table is held by reference and must outlive the renderer.
Renderer::Renderer(const GlFunctions& gl) : gl_(gl) {}

Renderer::~Renderer() = default;

// Builds the features one by one and stops at the first failure; those already inserted stay in
// the list.
bool Renderer::init(std::string& error) {
    auto meshes = std::make_unique<MeshFeature>(gl_, stats_);
    if (!meshes->init(error)) return false;
    // Inserted at the front, so meshes get id 0 even when add_feature ran earlier.
    features_.insert(features_.begin(), std::move(meshes));
    auto ui = std::make_unique<UiFeature>(gl_, stats_);
    if (!ui->init(error)) return false;
    // Relies on the meshes being in place already, which gives the UI id 1. The features below are
    // appended after anything added before init.
    features_.insert(features_.begin() + 1, std::move(ui));
    auto characters = std::make_unique<CharacterFeature>(gl_, stats_);
    if (!characters->init(error)) return false;
    features_.push_back(std::move(characters));
    auto particles = std::make_unique<ParticleFeature>(gl_, stats_);
    if (!particles->init(error)) return false;
    features_.push_back(std::move(particles));
    auto lines = std::make_unique<LineFeature>(gl_, stats_);
    if (!lines->init(error)) return false;
    features_.push_back(std::move(lines));
    return true;
}

void Renderer::add_feature(std::unique_ptr<RenderFeature> feature) { features_.push_back(std::move(feature)); }

// Needs a positive height, which render checks, because the aspect ratio divides by it.
void Renderer::build_frame_context(const Engine& engine, int width, int height) {
    FrameContext& f = frame_;
    // Back to the defaults, so a camera, light or fog that has gone leaves nothing behind from the
    // last frame.
    f = FrameContext{};
    f.engine = &engine;
    f.width = width;
    f.height = height;
    if (const Camera* cam = Camera::main(engine)) {
        f.camera = cam;
        f.view = cam->view_matrix();
        // The target's own aspect: it is the picture being drawn, whatever the engine's screen says.
        f.projection = cam->projection_matrix(float(width) / float(height));
        f.view_projection = f.projection * f.view;
        f.camera_position = cam->transform().position();
        f.camera_forward = cam->transform().forward();
        f.culling_mask = cam->culling_mask();
        f.orthographic = cam->orthographic();
        // At a height of 720, an orthographic size of 5 gives 360 / 5 = 72 pixels per unit. In
        // perspective, a 90 degree field of view gives 360 / tan(45) = 360 pixels per unit at
        // distance 1.
        f.focal_pixels = f.orthographic ? 0.5f * float(height) / cam->orthographic_size()
                                        : 0.5f * float(height) / std::tan(0.5f * cam->field_of_view() * math::DegToRad);
        // Clip-space planes from the rows of the matrix: w + x >= 0, w - x >= 0, and so on.
        const Mat4& m = f.view_projection;
        // The matrix is indexed column first, so a row takes one element from each column.
        const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        // Dividing all four components by the normal's length makes plane distances world units,
        // which sphere_visible compares with a radius.
        for (int i = 0; i < 6; ++i) f.frustum[i] = planes[i] / glm::length(Vec3(planes[i]));
    }
    if (const Light* light = Light::main(engine)) {
        // The light's direction points away from it, while the shaders want the vector towards it.
        f.to_light = -glm::normalize(light->direction());
        const Color& c = light->color();
        f.light_color = Vec3(c.r, c.g, c.b) * light->intensity();
    }
    const RenderSettings* settings = RenderSettings::find(engine);
    // Without settings in the scene, ambient takes the default and fog keeps that of a fresh
    // FrameContext.
    const Color ambient = settings ? settings->ambient_color() : RenderSettings::kDefaultAmbient;
    f.ambient = {ambient.r, ambient.g, ambient.b};
    if (settings) f.fog = settings->fog();
}

// Sets both the on and the off case of each state it handles, so the result does not depend on
// what the previous run left.
void Renderer::begin_pass(RenderPass pass) {
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The outline and overlay passes go without a depth test, so they draw over nearer geometry
    // too.
    const bool three_d = pass == RenderPass::Opaque || pass == RenderPass::Transparent;
    if (three_d) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(GL_BACK);
        // The view matrix mirrors the world's +Z forward into GL's -Z, so faces wound
        // counter-clockwise in the world reach the screen clockwise.
        gl_.FrontFace(GL_CW);
    } else {
        gl_.Disable(GL_DEPTH_TEST);
        gl_.Disable(GL_CULL_FACE);
    }
    // Transparent surfaces are tested against the opaque depth but write none, so they cannot hide
    // one another.
    gl_.DepthMask(pass == RenderPass::Opaque ? GL_TRUE : GL_FALSE);
    if (pass == RenderPass::Transparent || pass == RenderPass::Overlay) {
        gl_.Enable(GL_BLEND);
        // Alpha accumulates as coverage, so the target's alpha stays 1 where the picture is opaque
        // (a saved frame would look washed out otherwise).
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl_.Disable(GL_BLEND);
    }
    // Just switches the test on or off; the stencil function and operation are up to the feature.
    if (pass == RenderPass::Outline)
        gl_.Enable(GL_STENCIL_TEST);
    else
        gl_.Disable(GL_STENCIL_TEST);
}

void Renderer::render(const Engine& engine, int width, int height) {
    stats_ = {};
    // Comes before the size check, so finished screenshots are reported even while the target has
    // no area.
    writer_.deliver_finished();
    if (width <= 0 || height <= 0) return;
    // Remembered for reading pixels back later; a skipped frame leaves the previous size in place.
    last_width_ = width;
    last_height_ = height;
    build_frame_context(engine, width, height);

    gl_.Viewport(0, 0, width, height);
    // Clearing obeys the write masks, which the last frame's passes may have left off.
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_TRUE);
    gl_.StencilMask(0xff);
    const Color clear = frame_.camera ? frame_.camera->clear_color() : Color::black();
    gl_.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl_.ClearDepthf(1.0f);
    // The outline pass counts on starting from 0: it marks silhouettes with 1 and draws its bands
    // elsewhere.
    gl_.ClearStencil(0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    list_.clear();
    for (size_t i = 0; i < features_.size(); ++i) features_[i]->collect(frame_, static_cast<uint16_t>(i), list_);
    list_.sort();

    const auto& items = list_.items();
    // A run ends when the pass or the feature changes. Two opaque mesh items, one opaque character
    // item and one transparent mesh item make three runs, each with its own begin_pass.
    for (size_t i = 0; i < items.size();) {
        const RenderPass pass = items[i].pass();
        const uint16_t feature = items[i].feature();
        size_t j = i + 1;
        while (j < items.size() && items[j].pass() == pass && items[j].feature() == feature) ++j;
        // Set for every run, so no feature inherits what the one before it changed.
        begin_pass(pass);
        features_[feature]->draw(frame_, pass, std::span(items).subspan(i, j - i));
        i = j;
    }
    gl_.Disable(GL_STENCIL_TEST);
    gl_.Disable(GL_BLEND);
    // Unbound so that later buffer bindings cannot alter the vertex array a feature used last.
    gl_.BindVertexArray(0);

    if (!requests_.empty()) capture_requested();
}

// Reads the pixels once and shares the image among all waiting requests, so several screenshots of
// one frame cost one readback.
void Renderer::capture_requested() {
    auto image = std::make_shared<FrameImage>();
    read_pixels(*image);
    for (Request& r : requests_) writer_.submit(std::move(r.path), image, std::move(r.done));
    requests_.clear();
}

// Nothing is captured here; the request waits for the end of the next frame drawn. A refused path
// is not queued, so its callback is never called.
bool Renderer::request_screenshot(const std::string& path, std::string& error, ScreenshotDone done) {
    if (!ScreenshotWriter::check_path(path, error)) return false;
    requests_.push_back({path, std::move(done)});
    return true;
}

bool Renderer::save_screenshot(const std::string& path, std::string& error) {
    // The width stays 0 until a frame with a positive size has been rendered.
    if (last_width_ <= 0) {
        error = "nothing has been rendered yet";
        return false;
    }
    FrameImage image;
    read_pixels(image);
    return ScreenshotWriter::write_png(path, image, error);
}

void Renderer::flush_screenshots() { writer_.flush(); }

// Reads the framebuffer bound now, at the size of the last frame. GL returns the bottom row first.
void Renderer::read_pixels(FrameImage& out) const {
    out.width = last_width_;
    out.height = last_height_;
    // Four bytes per pixel, so 1280 x 720 takes 3686400. Widening before multiplying keeps the
    // product out of int range limits.
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    if (out.rgba.empty()) return;
    // Rows must be packed without padding to fit the buffer: under an alignment of 8, a 3-pixel
    // row of 12 bytes would take 16.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
}

}  // namespace zg
