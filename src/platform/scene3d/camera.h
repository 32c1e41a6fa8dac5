#pragma once
// The eye the scene is drawn from. It sits at its Transform's position and looks along its +Z,
// with its +Y up and its +X to the right of the picture; scale is ignored.
//
// Screen points are in pixels of the engine's screen (engine.screen_width() x screen_height()),
// origin top-left, y down, as the pointer reports them. A screen point's z is a distance in world
// units in front of the camera, measured along its forward axis.
#include <cstdint>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/scene3d/ray.h"

namespace zg {

class Camera final : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    // The camera the scene is drawn from: the first enabled camera tagged "MainCamera", else the
    // first enabled camera at all ("first" in the order they were enabled); nullptr when none.
    static Camera* main(const Engine& engine);

    // Vertical field of view in degrees, for the perspective projection.
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees);
    float near_clip() const { return near_; }
    float far_clip() const { return far_; }
    // Clamped so that 0 < near < far.
    void set_clip_planes(float near_clip, float far_clip);
    const Color& clear_color() const { return clear_color_; }
    void set_clear_color(const Color& c) { clear_color_ = c; }
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool ortho) { orthographic_ = ortho; }
    // Half the height of the view in world units, for the orthographic projection.
    float orthographic_size() const { return ortho_size_; }
    void set_orthographic_size(float half_height);
    // Layers drawn by this camera (a MeshRenderer's layer is its object's).
    uint32_t culling_mask() const { return culling_mask_; }
    void set_culling_mask(uint32_t mask) { culling_mask_ = mask; }

    // Screen width over height.
    float aspect() const;
    // World to view space, in the GL convention: the camera at the origin looking down -Z, +Y up.
    // The world's +Z forward becomes view -Z, which mirrors handedness (the renderer culls accordingly).
    Mat4 view_matrix() const;
    // View to clip space for the screen's aspect, or for a given one.
    Mat4 projection_matrix() const { return projection_matrix(aspect()); }
    Mat4 projection_matrix(float aspect) const;
    Mat4 view_projection_matrix() const { return projection_matrix() * view_matrix(); }

    // x, y in screen pixels; z the distance in front of the camera (negative behind it, where x
    // and y mean nothing).
    Vec3 world_to_screen_point(const Vec3& world) const;
    // The world point under screen pixel (x, y) at distance z in front of the camera.
    Vec3 screen_to_world_point(const Vec3& screen) const;
    // The ray from the near plane through screen pixel (x, y), pointing away from the camera.
    Ray screen_point_to_ray(const Vec2& screen) const;

private:
    void on_enable() override;
    void on_disable() override;
    // The two points of the pixel's line of sight on the near and far planes.
    void unproject(const Vec2& screen, Vec3& near_point, Vec3& far_point) const;

    float field_of_view_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color clear_color_{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic_ = false;
    float ortho_size_ = 5.0f;
    uint32_t culling_mask_ = layers::All;
};

}  // namespace zg
