/*
 * Builds the engine's rotation, interpolation and distance helpers on glm. Angles come in and go
 * out in degrees and become radians only around the trigonometric calls. Conversions between Euler
 * angles and quaternions share one axis order, so euler and euler_angles must change together.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace zg::math {

Quat euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * DegToRad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(d.y * DegToRad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(d.z * DegToRad, Vec3(0, 0, 1));
    // The rightmost factor acts first, which makes the order Z, X, Y.
    return qy * qx * qz;
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 is lifted to 270.
    if (r < 0) r += 360.0f;
    // Values a hair below 360 come from rounding; show them as 0 like the editor would.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vec3 euler_angles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz
    float r12 = m[2][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same line and cannot be told
        // apart, so the whole turn goes to Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * RadToDeg), wrap360(y * RadToDeg), wrap360(z * RadToDeg)};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    // Up cross forward gives right in these axes: +Y cross +Z is +X.
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat angle_axis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * DegToRad, glm::normalize(axis)); }

float angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // acos within its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RadToDeg;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float delta_angle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    // Going from 350 to 10 gives -340, which folds to 20, the short way round.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance) {
    Vec3 delta = target - current;
    float dist = glm::length(delta);
    // Returning the target itself avoids overshoot, and the tiny-distance test avoids dividing by
    // zero.
    if (dist <= max_distance || dist < 1e-9f) return target;
    return current + delta / dist * max_distance;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace zg::math
