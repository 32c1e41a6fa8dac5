/*
 * Queues pause and quit events as they are raised and hands them to the listeners of the same kind
 * when dispatch runs. A pause is compared with the last state raised, and quit is accepted once,
 * so repeats never enter the queue. Dispatch swaps the queue out before delivering, which leaves
 * whatever a listener raises for the next dispatch. Listeners removed during delivery are only
 * marked, and the sweep at the end erases them.
 */
#include "platform/services/lifecycle_events.h"

#include <algorithm>

namespace zg {

LifecycleEvents::ListenerId LifecycleEvents::add(Listener listener) {
    listener.id = next_id_++;
    // Zero is what a refused listener gets back, so the counter steps over it when it wraps.
    if (next_id_ == 0) next_id_ = 1;
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
}

LifecycleEvents::ListenerId LifecycleEvents::add_pause_listener(std::function<void(bool)> listener) {
    if (!listener) return 0;
    return add({0, Kind::Pause, std::move(listener), nullptr});
}

LifecycleEvents::ListenerId LifecycleEvents::add_quit_listener(std::function<void()> listener) {
    if (!listener) return 0;
    return add({0, Kind::Quit, nullptr, std::move(listener)});
}

void LifecycleEvents::remove_listener(ListenerId id) {
    for (Listener& l : listeners_) {
        if (l.id != id || l.removed) continue;
        // Only marked: the listener may be the one running now, and must outlive its own call.
        l.removed = true;
        needs_sweep_ = true;
    }
    // During a dispatch the erase is left to dispatch itself, because deliver is still walking the
    // list by index.
    if (dispatch_depth_ == 0) sweep();
}

size_t LifecycleEvents::listener_count() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.removed; }));
}

void LifecycleEvents::raise_pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    raised_.push_back({Kind::Pause, paused});
}

void LifecycleEvents::raise_quit() {
    if (quit_raised_) return;
    quit_raised_ = true;
    raised_.push_back({Kind::Quit, false});
}

void LifecycleEvents::dispatch() {
    // A listener that calls dispatch gets nothing here; a nested swap would replace the list being
    // walked.
    if (raised_.empty() || dispatch_depth_ > 0) return;
    ++dispatch_depth_;
    delivering_.swap(raised_);
    for (const Event& e : delivering_) deliver(e);
    delivering_.clear();
    --dispatch_depth_;
    sweep();
}

void LifecycleEvents::deliver(const Event& event) {
    // Listeners added by a listener hear the next event, not this one.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        Listener& l = listeners_[i];
        if (l.removed || l.kind != event.kind) continue;
        if (event.kind == Kind::Pause)
            l.on_pause(event.paused);
        else
            l.on_quit();
    }
}

void LifecycleEvents::sweep() {
    if (!needs_sweep_) return;
    needs_sweep_ = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

}  // namespace zg
