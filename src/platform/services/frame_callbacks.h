#pragma once
// Callbacks a service owes its caller. They are handed over in the service phase of a later
// frame, never from inside the call that asked, so game code never sees a callback arrive
// while it is still in the middle of asking.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time.h"

namespace zg {

class FrameCallbacks {
public:
    explicit FrameCallbacks(const Time& time) : time_(time) {}

    // Runs `callback` in the pump of the frame `frames_later` (at least 1) after the current one.
    void post(std::function<void()> callback, uint32_t frames_later = 1);
    // Runs what is due, in the order it was posted; what those callbacks post waits for a later
    // frame.
    void run_due();
    size_t pending() const { return items_.size(); }
    void clear() { items_.clear(); }

private:
    struct Item {
        uint64_t due_frame;
        std::function<void()> callback;
    };
    const Time& time_;
    std::vector<Item> items_;
    std::vector<Item> running_;  // kept between frames so that delivering allocates nothing
};

}  // namespace zg
