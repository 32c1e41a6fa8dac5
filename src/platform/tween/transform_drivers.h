#pragma once
// Drivers of the transform tweens: position, scale, rotation and paths. Each holds a Ref to its
// object and ends the tween when the object is destroyed.
#include <vector>

#include "platform/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_path.h"

namespace zg::detail {

enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale };

// A Vec3 of the transform, whole or one axis (0 x, 1 y, 2 z); a single-axis tween reads the
// other axes each frame, so that another tween or the game can drive them meanwhile.
class TransformVec3Driver final : public TweenDriver {
public:
    TransformVec3Driver(GameObject& object, TransformProperty property, int axis, const Vec3& to)
        : object_(&object), property_(property), axis_(axis), to_(to) {}
    bool alive() const override { return static_cast<bool>(object_); }
    void begin(bool relative) override;
    double length() const override;
    void apply(double t, int64_t cycle) override;

private:
    Vec3 read() const;
    void write(const Vec3& v) const;

    Ref<GameObject> object_;
    TransformProperty property_;
    int axis_;
    Vec3 to_;
    Vec3 from_{0, 0, 0};
    Vec3 end_{0, 0, 0};
};

class RotationDriver final : public TweenDriver {
public:
    RotationDriver(GameObject& object, bool local, RotateMode mode, const Vec3& euler_degrees)
        : object_(&object), local_(local), mode_(mode), to_(euler_degrees) {}
    bool alive() const override { return static_cast<bool>(object_); }
    void begin(bool relative) override;
    double length() const override;
    void apply(double t, int64_t cycle) override;

private:
    Quat read() const;
    void write(const Quat& q) const;

    Ref<GameObject> object_;
    bool local_;
    RotateMode mode_;  // as run: a relative Fast rotation runs as FastBeyond360
    Vec3 to_;
    Quat from_{1, 0, 0, 0};
    Quat end_{1, 0, 0, 0};
    Vec3 from_euler_{0, 0, 0};
    Vec3 end_euler_{0, 0, 0};
};

class PathDriver final : public TweenDriver {
public:
    PathDriver(GameObject& object, std::vector<Vec3> waypoints, PathType type)
        : object_(&object), waypoints_(std::move(waypoints)), type_(type) {
        path_.reserve(waypoints_.size() + 1);  // starting the tween then allocates nothing
    }
    bool alive() const override { return static_cast<bool>(object_); }
    void begin(bool relative) override;
    double length() const override { return path_.length(); }
    void apply(double t, int64_t cycle) override;

private:
    Ref<GameObject> object_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    TweenPath path_;
};

}  // namespace zg::detail
