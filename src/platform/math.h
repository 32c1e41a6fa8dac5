#pragma once
// Maths types of the engine: glm vectors and quaternions, with the axis conventions of the
// game's world: +Y up, +Z forward, +X right; Euler angles in degrees, applied Z, then X, then Y.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

namespace math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float DegToRad = Pi / 180.0f;
constexpr float RadToDeg = 180.0f / Pi;

inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 right() { return {1, 0, 0}; }

// Quaternion of Euler angles in degrees (Z first, then X, then Y).
Quat euler(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 euler_angles(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat look_rotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Quat angle_axis(float degrees, const Vec3& axis);
// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Color lerp(const Color& a, const Color& b, float t);
float clamp01(float v);
// Angle difference in degrees in (-180, 180].
float delta_angle(float from, float to);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance);
float distance(const Vec3& a, const Vec3& b);
}  // namespace math

}  // namespace zg
