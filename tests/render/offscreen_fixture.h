#pragma once
// One offscreen window and renderer shared by a test suite (making a GL context costs tens of
// milliseconds), a fresh engine per test, and small builders for test scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/render_settings.h"
#include "render/renderer.h"
#include "render/window/window.h"

namespace zg::test {

// The suites written before the UI renderer call a read-back frame an Image; the UI's Image is
// zg::Image (tests that use both live outside zg::test).
using Image = FrameImage;

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    static void SetUpTestSuite() {
        WindowConfig config;
        config.offscreen = true;
        window_ = Window::open(config, open_error_);
        if (!window_) return;
        renderer_ = std::make_unique<Renderer>(window_->gl());
        if (!renderer_->init(open_error_)) renderer_.reset();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        // Only a machine with no GL at all may skip; a context that exists but fails is a failure.
        if (!window_ && open_error_.rfind(Window::kNoOffscreenVideo, 0) == 0) GTEST_SKIP() << open_error_;
        ASSERT_TRUE(window_ && renderer_) << open_error_;
        window_->sync_screen_size(engine);
    }

    Renderer& renderer() { return *renderer_; }
    const GlFunctions& gl() { return window_->gl(); }
    // Renders the engine's scene and reads the frame back.
    FrameImage render() {
        renderer_->render(engine, window_->drawable_width(), window_->drawable_height());
        FrameImage image;
        renderer_->read_pixels(image);
        return image;
    }

    // A main camera at `position` looking along +Z unless turned.
    Camera* add_camera(const Vec3& position = {0, 0, -10}, const Color& clear = {0, 0, 1, 1},
                       const Vec3& euler = {0, 0, 0}) {
        GameObject* o = engine.create("Main Camera");
        o->set_tag(Camera::kMainTag);
        o->transform().set_position(position);
        o->transform().set_euler_angles(euler);
        Camera* c = o->add_component<Camera>();
        c->set_clear_color(clear);
        return c;
    }
    // A light shining along +Z (straight at what the default camera sees) unless turned.
    Light* add_light(float intensity = 0.5f, const Vec3& euler = {0, 0, 0}) {
        GameObject* o = engine.create("Sun");
        o->transform().set_euler_angles(euler);
        return o->add_component<Light>(Color::white(), intensity);
    }
    MeshRenderer* add_mesh(PrimitiveShape shape, const Color& color, const Vec3& position = {0, 0, 0},
                           const Vec3& scale = {1, 1, 1}, const Vec3& euler = {0, 0, 0}) {
        GameObject* o = engine.create(primitive_name(shape));
        o->transform().set_position(position);
        o->transform().set_local_scale(scale);
        o->transform().set_euler_angles(euler);
        return o->add_component<MeshRenderer>(shape, color);
    }
    void set_ambient(float level) { RenderSettings::of(engine).set_ambient_color({level, level, level, 1}); }

    Engine engine;

private:
    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string open_error_;
};

inline uint8_t byte_of(float v) { return Rgba8::to_byte(v); }

// Channels within `tolerance` of the expected colour (alpha ignored: the picture is opaque).
inline ::testing::AssertionResult near_color(const Rgba8& got, const Rgba8& want, int tolerance = 1) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r)
               << ", " << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace zg::test
