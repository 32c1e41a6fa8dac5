/*
 * Keeps callbacks until their frame comes, then runs the due ones in the order they were posted.
 */
#include "platform/services/frame_callbacks.h"

#include <algorithm>

namespace zg {

void FrameCallbacks::post(std::function<void()> callback, uint32_t frames_later) {
    if (!callback) return;
    // A delay of 0 counts as 1: posted in frame 10, it is due in frame 11.
    items_.push_back({time_.frame_count + std::max<uint32_t>(frames_later, 1), std::move(callback)});
}

void FrameCallbacks::run_due() {
    if (items_.empty()) return;
    const uint64_t frame = time_.frame_count;
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].due_frame <= frame)
            running_.push_back(std::move(items_[i]));
        else if (kept++ != i)
            items_[kept - 1] = std::move(items_[i]);
    }
    items_.resize(kept);
    // Due items have already left items_, so a callback may post() without disturbing this loop.
    for (Item& item : running_) item.callback();
    running_.clear();
}

}  // namespace zg
