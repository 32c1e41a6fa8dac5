#pragma once
// The application's life as the phone reports it: going to the background and back (pause) and
// quitting. The window and the automation raise events; they reach the listeners in the device's
// pump (the frame loop's service phase), in the order raised. A listener may add or remove
// listeners, itself included, while it runs.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace zg {

class LifecycleEvents {
public:
    using ListenerId = uint32_t;  // 0 is never a listener

    ListenerId add_pause_listener(std::function<void(bool paused)> listener);
    ListenerId add_quit_listener(std::function<void()> listener);
    // Unknown or already removed ids are ignored.
    void remove_listener(ListenerId id);
    size_t listener_count() const;

    // `paused` true when going to the background. Raising the state the app is already in is ignored.
    void raise_pause(bool paused);
    void raise_quit();
    // Whether the last pause raised was to the background.
    bool paused() const { return paused_; }
    bool quit_raised() const { return quit_raised_; }

    // Hands the raised events to the listeners. Called by the device's pump; the app calls it once
    // more itself after raising quit on its way out.
    void dispatch();

private:
    enum class Kind : uint8_t { Pause, Quit };
    struct Listener {
        ListenerId id;
        Kind kind;
        std::function<void(bool)> on_pause;
        std::function<void()> on_quit;
        bool removed = false;
    };
    struct Event {
        Kind kind;
        bool paused;
    };

    ListenerId add(Listener listener);
    void deliver(const Event& event);
    void sweep();

    // A deque, so adding during a dispatch never moves the listener that is running.
    std::deque<Listener> listeners_;
    std::vector<Event> raised_;
    std::vector<Event> delivering_;
    ListenerId next_id_ = 1;
    int dispatch_depth_ = 0;
    bool paused_ = false;
    bool quit_raised_ = false;
    bool needs_sweep_ = false;
};

}  // namespace zg
