#pragma once
// The curve a path tween follows: straight segments or a Catmull-Rom spline through the points,
// measured along its length so that a tween moves along it at an even speed.
#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace zg {

enum class PathType : uint8_t { Linear, CatmullRom };

class TweenPath {
public:
    // Makes room for a path of `point_count` points, so that assign() of as many allocates nothing.
    void reserve(size_t point_count);
    // The path from `start` through `waypoints` (offsets from start when `relative`).
    void assign(const Vec3& start, const std::vector<Vec3>& waypoints, bool relative, PathType type);

    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    size_t point_count() const { return points_.size(); }
    const Vec3& point(size_t i) const { return points_[i]; }
    // How far along the path it passes point i.
    float distance_to_point(size_t i) const;
    // The point `distance` along the path, clamped to its ends.
    Vec3 position_at(float distance) const;

private:
    Vec3 evaluate(size_t segment, float u) const;
    size_t segment_count() const { return points_.size() < 2 ? 0 : points_.size() - 1; }

    PathType type_ = PathType::Linear;
    size_t samples_ = 1;  // length samples per segment; a straight segment needs one
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // length of the path up to each sample
};

}  // namespace zg
