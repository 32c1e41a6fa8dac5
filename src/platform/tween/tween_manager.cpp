/*
 * Keeps the running tweens in pool_ slots and lists those slots in order_ in creation order. The
 * factory functions take a slot through create() and build a driver inside it, and update() then
 * advances the slot until the tween ends. Ending a tween, by handle, by target or by itself, marks
 * the slot dead and leaves it in order_. The next pass of update() over that entry clears it and
 * puts it on free_, from where create() takes it again.
 */
#include "platform/tween/tween_manager.h"

#include <cassert>
#include <exception>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/transform_drivers.h"

namespace zg {
TweenManager::TweenManager(Engine& engine) : engine_(engine) {}
// Destroying the pool destroys the drivers through ~Tween, which calls no on_complete.
TweenManager::~TweenManager() = default;

void TweenManager::run(Tween& t, double dt, bool to_end) {
    // No exception crosses a frame: a tween whose callback throws ends, and the failure is logged.
    try {
        // Both branches can run user callbacks, so the try block covers early completion as well
        // as a normal step.
        if (to_end)
            t.jump_to_end();
        else
            t.advance(dt);
    } catch (const std::exception& e) {
        log_error(std::string("tween failed: ") + e.what());
        // A tween that ended before its callback threw is already dead; a second die() would raise
        // its generation once more.
        if (t.active()) t.die();
    } catch (...) {
        log_error("tween failed");
        if (t.active()) t.die();
    }
}

Tween& TweenManager::create(Object* target, float duration) {
    uint32_t index;
    // The slot freed last is reused first.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // The index equals the position in pool_, which is what lets a handle find its slot
        // directly.
        index = static_cast<uint32_t>(pool_.size());
        pool_.emplace_back(Tween::PoolKey{}, index);
        pool_.back().target_counts_ = &targeted_;
        // Every slot may come back to the free list inside update(), which must not allocate.
        if (free_.capacity() < pool_.size()) free_.reserve(std::max<size_t>(64, free_.capacity() * 2));
    }
    Tween& t = pool_[index];
    t.reset(duration, target, engine_.time().frame_count);
    order_.push_back(index);
    return t;
}

void TweenManager::update(float game_dt, float unscaled_dt) {
    // A nested call would compact order_ while the outer loop still holds positions in it.
    assert(!updating_ && "TweenManager::update is not re-entrant");
    updating_ = true;
    const uint64_t frame = engine_.time().frame_count;
    // Tweens made by callbacks are appended past `n` and wait for the next frame.
    const size_t n = order_.size();
    // Survivors are moved down in place: {4, 7, 2} with 7 ended becomes {4, 2}, and 7 goes to
    // free_. `kept` stays at or below `i`, so no unread entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = order_[i];
        Tween& t = pool_[index];
        // Tweens killed since the last update skip this step and are released below. The phase is
        // tested again afterwards because the step itself may end the tween.
        if (t.active() && t.born_frame_ != frame) run(t, t.realtime_ ? unscaled_dt : game_dt, false);
        if (t.active()) {
            order_[kept++] = index;
        } else {
            // Only here, outside every callback, is a slot cleared: a tween killed from its own
            // callback keeps the function that is running until then.
            t.release();
            free_.push_back(index);
        }
    }
    // Entries appended by callbacks slide down behind the survivors, which keeps creation order.
    // The resize only shrinks, so it allocates nothing.
    for (size_t i = n; i < order_.size(); ++i) order_[kept++] = order_[i];
    order_.resize(kept);
    updating_ = false;
}

// ---- finding and ending ----

Tween* TweenManager::find(TweenHandle h) {
    // die() raises the generation, so handles from before it stop matching. The phase test is
    // still needed: handle() called on a tween that has already ended returns the new generation.
    if (!h || h.index >= pool_.size()) return nullptr;
    Tween& t = pool_[h.index];
    return t.generation_ == h.generation && t.active() ? &t : nullptr;
}

// The other overload changes nothing, so the cast only saves a second copy of the lookup.
const Tween* TweenManager::find(TweenHandle h) const { return const_cast<TweenManager*>(this)->find(h); }

bool TweenManager::is_active(TweenHandle h) const { return find(h) != nullptr; }

// A stale or empty handle is ignored. Completion goes through run(), so an exception from a
// callback is logged and does not reach the caller.
void TweenManager::kill(TweenHandle h, bool complete) {
    Tween* t = find(h);
    if (!t) return;
    if (complete)
        run(*t, 0, true);
    else
        t->die();
}

int TweenManager::kill(Object* target, bool complete) {
    if (!target) return 0;
    // Pooled copies are handed back many times a second, most with nothing to stop.
    const uint32_t slot = target->handle_slot();
    // The count is kept per object slot, so zero proves there is nothing to stop, while a nonzero
    // count is only a hint: refers_to() below decides whether a tween belongs to this very object.
    if (slot >= targeted_.size() || targeted_[slot] == 0) return 0;
    int count = 0;
    const size_t n = order_.size();  // tweens made by on_complete callbacks are left alone
    for (size_t i = 0; i < n; ++i) {
        // Looked up by index on each pass, since a callback may make order_ reallocate; the
        // reference into the deque stays valid while the pool grows.
        Tween& t = pool_[order_[i]];
        if (!t.active() || !t.has_target_ || !t.target_.refers_to(*target)) continue;
        // Counted before it ends, so a tween whose callback throws is included. One that an
        // earlier callback already killed is skipped above and not counted.
        ++count;
        if (complete)
            run(t, 0, true);
        else
            t.die();
    }
    return count;
}

void TweenManager::kill_all(bool complete) {
    // Read once, so entries appended by on_complete are not visited; otherwise a callback that
    // makes a new tween each time could keep this loop going for ever.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = pool_[order_[i]];
        if (!t.active()) continue;
        if (complete)
            run(t, 0, true);
        else
            t.die();
    }
}

bool TweenManager::is_tweening(const Object* target) const {
    if (!target) return false;
    for (uint32_t index : order_) {
        const Tween& t = pool_[index];
        // A tween still waiting for its delay counts too.
        if (t.active() && t.has_target_ && t.target_.get() == target) return true;
    }
    return false;
}

size_t TweenManager::active_count() const {
    size_t count = 0;
    // Dead tweens stay in order_ until update() removes them, so its size alone would be too high.
    for (uint32_t index : order_) count += pool_[index].active() ? 1 : 0;
    return count;
}

// ---- kinds ----

Tween& TweenManager::transform_vec3(GameObject& object, detail::TransformProperty property, int axis, const Vec3& to,
                                    float duration) {
    // `axis` is -1 for the whole vector, or 0, 1 or 2 for x, y or z alone. create() comes first
    // because the driver is built in the slot's own storage.
    Tween& t = create(&object, duration);
    t.emplace_driver<detail::TransformVec3Driver>(object, property, axis, to);
    return t;
}

Tween& TweenManager::move(GameObject& o, const Vec3& to, float d) {
    return transform_vec3(o, detail::TransformProperty::Position, -1, to, d);
}
Tween& TweenManager::local_move(GameObject& o, const Vec3& to, float d) {
    return transform_vec3(o, detail::TransformProperty::LocalPosition, -1, to, d);
}
// In the single-axis forms the target sits in the component that `axis` names; the zeros only fill
// the vector and are not targets for the other axes.
Tween& TweenManager::move_x(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::Position, 0, {to, 0, 0}, d);
}
Tween& TweenManager::move_y(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::Position, 1, {0, to, 0}, d);
}
Tween& TweenManager::move_z(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::Position, 2, {0, 0, to}, d);
}
Tween& TweenManager::local_move_x(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::LocalPosition, 0, {to, 0, 0}, d);
}
Tween& TweenManager::local_move_y(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::LocalPosition, 1, {0, to, 0}, d);
}
Tween& TweenManager::local_move_z(GameObject& o, float to, float d) {
    return transform_vec3(o, detail::TransformProperty::LocalPosition, 2, {0, 0, to}, d);
}
Tween& TweenManager::scale(GameObject& o, const Vec3& to, float d) {
    return transform_vec3(o, detail::TransformProperty::LocalScale, -1, to, d);
}
Tween& TweenManager::scale(GameObject& o, float uniform, float d) { return scale(o, Vec3(uniform), d); }

Tween& TweenManager::rotation(GameObject& object, bool local, const Vec3& euler_degrees, float duration,
                              RotateMode mode) {
    Tween& t = create(&object, duration);
    t.emplace_driver<detail::RotationDriver>(object, local, mode, euler_degrees);
    return t;
}

Tween& TweenManager::rotate(GameObject& o, const Vec3& euler_degrees, float d, RotateMode mode) {
    return rotation(o, false, euler_degrees, d, mode);
}
Tween& TweenManager::local_rotate(GameObject& o, const Vec3& euler_degrees, float d, RotateMode mode) {
    return rotation(o, true, euler_degrees, d, mode);
}

Tween& TweenManager::path(GameObject& object, std::vector<Vec3> waypoints, float duration, PathType type) {
    Tween& t = create(&object, duration);
    // The driver takes over the waypoints. The curve cannot be measured yet, as it begins wherever
    // the object is when the tween starts.
    t.emplace_driver<detail::PathDriver>(object, std::move(waypoints), type);
    return t;
}

Tween& TweenManager::delayed_call(float seconds, std::function<void()> f, bool realtime) {
    // No driver is placed, so the duration is simply the wait and on_complete is the call: 2 s
    // made in frame N calls `f` in frame N+120 at 60 frames per second. Completing the tween early
    // calls `f` at once, while a plain kill drops it.
    return create(nullptr, seconds).set_realtime(realtime).set_ease(Ease::Linear).on_complete(std::move(f));
}

}  // namespace zg
