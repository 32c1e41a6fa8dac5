/*
 * Finds the camera to use and converts between world space and screen pixels. Enabled cameras
 * register in the engine's list, which main() searches. The setters keep the lens values in ranges
 * the projections can divide by. Screen-to-world conversions share unproject(), which turns a
 * pixel into two points on its line of sight, one on each clip plane.
 */
#include "platform/scene3d/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

// The first enabled camera with the main tag wins; without one, the first in the list serves. The
// result is null when no camera is enabled, so callers must check it.
Camera* Camera::main(const Engine& engine) {
    const auto& cameras = EnabledList<Camera>::of(engine);
    for (Camera* c : cameras)
        if (c->game_object().compare_tag(kMainTag)) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::on_enable() { EnabledList<Camera>::add(engine(), this); }
void Camera::on_disable() { EnabledList<Camera>::remove(engine(), this); }

void Camera::set_field_of_view(float degrees) { field_of_view_ = std::clamp(degrees, 0.01f, 179.0f); }

void Camera::set_clip_planes(float near_clip, float far_clip) {
    near_ = std::max(near_clip, 1e-4f);
    // The far plane stays beyond the near one, as far_ - near_ is a divisor. Asking for 1 and 0.5
    // gives 1 and 1.001.
    far_ = std::max(far_clip, near_ * 1.001f);
}

void Camera::set_orthographic_size(float half_height) { ortho_size_ = std::max(half_height, 1e-4f); }

float Camera::aspect() const {
    const Engine& e = engine();
    return e.screen_height() > 0 ? float(e.screen_width()) / float(e.screen_height()) : 1.0f;
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose: move by the negated position first, then undo the
    // rotation, for which the conjugate of a unit quaternion is enough.
    const Mat4 world_to_camera = glm::mat4_cast(glm::conjugate(t.rotation())) *
                                 glm::translate(Mat4(1.0f), -t.position());
    // The camera looks along +z, while glm's projections look along -z. A point 5 ahead gets z =
    // -5.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * world_to_camera;
}

Mat4 Camera::projection_matrix(float aspect) const {
    if (orthographic_) {
        const float h = ortho_size_, w = ortho_size_ * aspect;
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(field_of_view_ * math::DegToRad, aspect, near_, far_);
}

// The conversions below work in the camera's own axes (x right, y up, z forward), where a pixel's
// line of sight is simple; they agree with the matrices above, which the renderer uses.

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
    const Transform& t = transform();
    const Vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    const float a = aspect();
    Vec2 ndc;
    if (orthographic_) {
        ndc = {local.x / (ortho_size_ * a), local.y / ortho_size_};
    } else {
        const float tan_half = std::tan(field_of_view_ * 0.5f * math::DegToRad);
        // Keeps the division finite for points level with the camera, without changing the side
        // they are on.
        const float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        ndc = {local.x / (z * tan_half * a), local.y / (z * tan_half)};
    }
    const Engine& e = engine();
    // Pixels count from the top left, so y is turned over; z is the depth ahead, negative behind
    // the camera. With a 90 degree view on a screen 600 high, local y = 5 at depth 10 gives ndc.y
    // = 0.5 and pixel y = 150.
    return {(ndc.x + 1.0f) * 0.5f * float(e.screen_width()), (1.0f - ndc.y) * 0.5f * float(e.screen_height()), local.z};
}

void Camera::unproject(const Vec2& screen, Vec3& near_point, Vec3& far_point) const {
    const Engine& e = engine();
    const Vec2 ndc{2.0f * screen.x / float(std::max(e.screen_width(), 1)) - 1.0f,
                   1.0f - 2.0f * screen.y / float(std::max(e.screen_height(), 1))};
    const float a = aspect();
    Vec3 at_near, at_far;
    if (orthographic_) {
        const Vec2 offset{ndc.x * ortho_size_ * a, ndc.y * ortho_size_};
        at_near = {offset, near_};
        at_far = {offset, far_};
    } else {
        const float tan_half = std::tan(field_of_view_ * 0.5f * math::DegToRad);
        // With z = 1, scaling by a depth gives the point of the sight line at that depth.
        const Vec3 sight{ndc.x * tan_half * a, ndc.y * tan_half, 1.0f};
        at_near = sight * near_;
        at_far = sight * far_;
    }
    const Transform& t = transform();
    near_point = t.position() + t.rotation() * at_near;
    far_point = t.position() + t.rotation() * at_far;
}

Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
    Vec3 n, f;
    unproject({screen.x, screen.y}, n, f);
    // Both points lie on the pixel's line of sight; pick the one at the asked depth.
    const float s = (screen.z - near_) / (far_ - near_);
    return n + (f - n) * s;
}

Ray Camera::screen_point_to_ray(const Vec2& screen) const {
    Vec3 n, f;
    unproject(screen, n, f);
    // The ray starts on the near plane, not at the camera, so distances along it count from there.
    return {n, glm::normalize(f - n)};
}

}  // namespace zg
