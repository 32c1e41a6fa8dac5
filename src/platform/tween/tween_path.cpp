#include "platform/tween/tween_path.h"

#include <algorithm>

namespace zg {
namespace {
// Enough for the length table to be within a fraction of a percent on the gentle curves of
// the game's paths.
constexpr size_t kCurveSamples = 16;
}  // namespace

void TweenPath::reserve(size_t point_count) {
    points_.reserve(point_count);
    lengths_.reserve(point_count * kCurveSamples + 1);
}

void TweenPath::assign(const Vec3& start, const std::vector<Vec3>& waypoints, bool relative, PathType type) {
    type_ = type;
    samples_ = type == PathType::CatmullRom ? kCurveSamples : 1;
    points_.clear();
    points_.push_back(start);
    for (const Vec3& w : waypoints) points_.push_back(relative ? start + w : w);

    lengths_.clear();
    lengths_.push_back(0.0f);
    Vec3 previous = start;
    for (size_t s = 0; s < segment_count(); ++s) {
        for (size_t k = 1; k <= samples_; ++k) {
            const Vec3 p = k == samples_ ? points_[s + 1] : evaluate(s, static_cast<float>(k) / samples_);
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

float TweenPath::distance_to_point(size_t i) const {
    const size_t k = std::min(i * samples_, lengths_.size() - 1);
    return lengths_[k];
}

Vec3 TweenPath::evaluate(size_t s, float u) const {
    const Vec3& p1 = points_[s];
    const Vec3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    // The missing neighbours at the ends are mirrored, so the curve leaves the first point and
    // reaches the last one heading along its end segments.
    const Vec3 p0 = s > 0 ? points_[s - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = s + 2 < points_.size() ? points_[s + 2] : 2.0f * p2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 TweenPath::position_at(float distance) const {
    if (points_.empty()) return {0, 0, 0};
    if (segment_count() == 0 || distance >= length()) return points_.back();
    if (!(distance > 0)) return points_.front();
    // The last sample that is not beyond `distance`.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t k = static_cast<size_t>(it - lengths_.begin()) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    const float f = span > 0 ? (distance - lengths_[k]) / span : 0.0f;
    const size_t segment = k / samples_;
    const float u = (static_cast<float>(k % samples_) + f) / static_cast<float>(samples_);
    return evaluate(segment, u);
}

}  // namespace zg
