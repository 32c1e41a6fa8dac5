#pragma once
// The tweening system: makes tweens, advances them once per frame in the tween phase (after the
// timed sequences) and ends them by handle or by target.
//
// Timing: a tween made during frame N is first advanced in frame N+1, so a 1 s tween made in
// frame N writes its end value in frame N+60 at 60 frames per second (a loop ends once its
// elapsed time is within 1e-6 s of the duration). A delay counts the same way and its leftover
// time carries into the tween: delay 0.5 s + 1 s ends in frame N+90. Tweens run on game time
// (scaled) unless set_realtime().
//
// Targets: a tween of a transform (move, rotate, scale, path) targets its GameObject, so
// kill(object) stops every one of them; a tween of a component's property targets what its
// maker passes (usually the component). A tween whose target is destroyed ends silently.
//
// Callbacks may kill or complete any tween (their own included) and make new ones. The pool
// keeps every tween at a stable address and reuses slots; update() allocates nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_path.h"
#include "platform/tween/tween_value.h"

namespace zg {

class Engine;
class GameObject;
namespace detail {
enum class TransformProperty : uint8_t;
}

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the given orientation
    FastBeyond360,  // Euler angles interpolated as given, so 0 -> 720 on y turns twice
    LocalAxisAdd,   // turns by the given Euler angles about the object's own axes (relative)
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween phase of a frame.
    void update(float game_dt, float unscaled_dt);

    // Tweens any value of type T (float, double, int32_t, int64_t, Vec2, Vec3, Vec4, Color) from
    // the value `get` returns when the tween starts (after its delay) to `to`, calling `set`
    // each frame. `target` (may be nullptr) is what kill(target) matches; the tween dies
    // silently when the target object is destroyed. T may be given (value<float>(...)) or
    // deduced from `to`. Integers land exactly on their ends over the whole 64-bit range.
    template <class T>
    Tween& value(Object* target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(const T&)>> set, T to, float duration);

    // World and local position; the single-axis forms leave the other axes to whatever else
    // moves the object.
    Tween& move(GameObject& object, const Vec3& to, float duration);
    Tween& local_move(GameObject& object, const Vec3& to, float duration);
    Tween& move_x(GameObject& object, float to, float duration);
    Tween& move_y(GameObject& object, float to, float duration);
    Tween& move_z(GameObject& object, float to, float duration);
    Tween& local_move_x(GameObject& object, float to, float duration);
    Tween& local_move_y(GameObject& object, float to, float duration);
    Tween& local_move_z(GameObject& object, float to, float duration);
    // Euler angles in degrees. A relative Fast rotation adds the angles as Euler angles, as
    // FastBeyond360 does. Speed-based rotations take degrees per second.
    Tween& rotate(GameObject& object, const Vec3& euler_degrees, float duration, RotateMode mode = RotateMode::Fast);
    Tween& local_rotate(GameObject& object, const Vec3& euler_degrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    // Local scale.
    Tween& scale(GameObject& object, const Vec3& to, float duration);
    Tween& scale(GameObject& object, float uniform, float duration);
    // World position along the waypoints, starting from the object's position when the tween
    // starts, at a constant speed along the curve (a speed-based path uses its length).
    // Relative: waypoints are offsets from the start.
    Tween& path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
    // Calls `f` once `seconds` have passed (a tween with no value; kill and targets apply).
    Tween& delayed_call(float seconds, std::function<void()> f, bool realtime = false);

    bool is_active(TweenHandle handle) const;
    // Ends one tween. complete: it first jumps to its end value (the end of its last loop; of
    // the current loop when it loops for ever) and fires on_complete.
    void kill(TweenHandle handle, bool complete = false);
    void complete(TweenHandle handle) { kill(handle, true); }
    // Ends every tween of `target` (nullptr matches none), without on_complete unless
    // `complete`. Returns how many ended.
    int kill(Object* target, bool complete = false);
    void kill_all(bool complete = false);

    bool is_tweening(const Object* target) const;
    // Tweens waiting for their delay or running.
    size_t active_count() const;
    // Slots in the pool, used or free (grows to the peak number of tweens, never shrinks).
    size_t pool_size() const { return pool_.size(); }

private:
    friend class Tween;
    Tween& create(Object* target, float duration);
    // Advances the tween by dt, or with `to_end` completes it; a throwing callback ends it.
    void run(Tween& tween, double dt, bool to_end);
    Tween* find(TweenHandle handle);
    const Tween* find(TweenHandle handle) const;
    Tween& transform_vec3(GameObject& object, detail::TransformProperty property, int axis, const Vec3& to,
                          float duration);
    Tween& rotation(GameObject& object, bool local, const Vec3& euler_degrees, float duration, RotateMode mode);

    Engine& engine_;
    std::deque<Tween> pool_;          // stable addresses
    std::vector<uint32_t> free_;      // reserved to the pool size, so releasing never allocates
    std::vector<uint32_t> order_;     // live and just-ended slots in creation order
    std::vector<uint32_t> targeted_;  // live tweens with a target, by the target's object slot
    bool updating_ = false;
};

template <class T>
Tween& TweenManager::value(Object* target, std::type_identity_t<std::function<T()>> get,
                           std::type_identity_t<std::function<void(const T&)>> set, T to, float duration) {
    static_assert(detail::kIsTweenValue<T>,
                  "tweened values are float, double, int32_t, int64_t, Vec2, Vec3, Vec4 or Color");
    Tween& t = create(target, duration);
    t.emplace_driver<detail::ValueDriver<T>>(std::move(get), std::move(set), to);
    return t;
}

}  // namespace zg
