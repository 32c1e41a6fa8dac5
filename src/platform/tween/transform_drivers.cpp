/*
 * Moves, scales and turns an object for a tween: begin reads the start pose once, and each apply
 * writes a pose worked out from the eased progress. The tween calls begin before length and apply,
 * which rely on what it captured. The cycle is nonzero only in incremental loops, where it carries
 * the motion on by that many whole runs. Progress can leave 0..1 on curves that overshoot.
 */
#include "platform/tween/transform_drivers.h"

#include <cmath>

#include "platform/tween/tween_value.h"

namespace zg::detail {

// ---- position and scale ----

Vec3 TransformVec3Driver::read() const {
    const Transform& t = object_->transform();
    switch (property_) {
        case TransformProperty::Position: return t.position();
        case TransformProperty::LocalPosition: return t.local_position();
        case TransformProperty::LocalScale: return t.local_scale();
    }
    return {0, 0, 0};
}

void TransformVec3Driver::write(const Vec3& v) const {
    Transform& t = object_->transform();
    switch (property_) {
        case TransformProperty::Position: t.set_position(v); break;
        case TransformProperty::LocalPosition: t.set_local_position(v); break;
        case TransformProperty::LocalScale: t.set_local_scale(v); break;
    }
}

void TransformVec3Driver::begin(bool relative) {
    from_ = read();
    end_ = relative ? from_ + to_ : to_;
}

// A speed-based tween divides this by its speed: a distance of 10 at speed 5 runs for 2 seconds.
double TransformVec3Driver::length() const {
    if (axis_ >= 0) return std::abs(end_[axis_] - from_[axis_]);
    return glm::length(end_ - from_);
}

void TransformVec3Driver::apply(double t, int64_t cycle) {
    const Vec3 v = interpolate(from_, end_, t, cycle);
    if (axis_ < 0) {
        write(v);
        return;
    }
    Vec3 current = read();
    current[axis_] = v[axis_];
    write(current);
}

// ---- rotation ----

Quat RotationDriver::read() const {
    const Transform& t = object_->transform();
    return local_ ? t.local_rotation() : t.rotation();
}

void RotationDriver::write(const Quat& q) const {
    Transform& t = object_->transform();
    if (local_)
        t.set_local_rotation(q);
    else
        t.set_rotation(q);
}

void RotationDriver::begin(bool relative) {
    from_ = read();
    // Slerp takes the shorter way, so a relative turn of 270 degrees would go 90 the other way;
    // interpolating Euler angles keeps it whole.
    if (relative && mode_ == RotateMode::Fast) mode_ = RotateMode::FastBeyond360;
    from_euler_ = math::euler_angles(from_);
    end_euler_ = relative ? from_euler_ + to_ : to_;
    end_ = math::euler(to_);
}

double RotationDriver::length() const {
    switch (mode_) {
        case RotateMode::Fast: return math::angle(from_, end_);
        case RotateMode::FastBeyond360: return glm::length(end_euler_ - from_euler_);
        case RotateMode::LocalAxisAdd: return glm::length(to_);
    }
    return 0;
}

void RotationDriver::apply(double t, int64_t cycle) {
    switch (mode_) {
        case RotateMode::Fast: {
            // Lands on the stored end itself, without the rounding of slerp.
            if (cycle == 0 && t == 1.0) {
                write(end_);
                return;
            }
            Quat start = from_;
            Quat target = end_;
            if (cycle != 0) {
                // Incremental loops repeat the turn from where the last one ended.
                Quat step = end_ * glm::inverse(from_);
                // q and -q are the same rotation; the one with positive w has an angle of at most
                // 180 degrees, matching the short way slerp takes.
                if (step.w < 0) step = -step;
                const float angle = glm::angle(step) * static_cast<float>(cycle);
                // Turning from 0 to 90 degrees, cycle 2 starts at 180 and the target below becomes
                // 270.
                start = glm::normalize(glm::angleAxis(angle, glm::axis(step)) * from_);
                target = glm::normalize(step * start);
            }
            write(glm::normalize(glm::slerp(start, target, static_cast<float>(t))));
            return;
        }
        case RotateMode::FastBeyond360: write(math::euler(interpolate(from_euler_, end_euler_, t, cycle))); return;
        case RotateMode::LocalAxisAdd:
            // Multiplying on the right turns about the object's own axes: 90 degrees about one
            // axis at cycle 1, t = 0.5 adds 135.
            write(from_ * math::euler(to_ * static_cast<float>(static_cast<double>(cycle) + t)));
            return;
    }
}

// ---- paths ----

void PathDriver::begin(bool relative) { path_.assign(object_->transform().position(), waypoints_, relative, type_); }

void PathDriver::apply(double t, int64_t cycle) {
    if (path_.point_count() == 0) return;
    Vec3 p = path_.position_at(static_cast<float>(t * path_.length()));
    // Shifts by the vector from first to last point once per finished run: a path from x = 0 to 10
    // is moved by 20 in cycle 2.
    if (cycle != 0) p += (path_.point(path_.point_count() - 1) - path_.point(0)) * static_cast<float>(cycle);
    object_->transform().set_position(p);
}

}  // namespace zg::detail
