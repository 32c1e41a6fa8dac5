/*
 * Replays queued pointer events once a frame into press, hold and release flags, so pointer
 * readings stay steady between calls to begin_frame. The joystick axis bypasses the queue and
 * changes at once.
 */
#include "platform/input.h"

#include <algorithm>

namespace zg {

void Input::queue_press(Vec2 p) { queue_.push_back({EventKind::Press, p}); }
void Input::queue_move(Vec2 p) { queue_.push_back({EventKind::Move, p}); }
void Input::queue_release() { queue_.push_back({EventKind::Release, position_}); }
void Input::set_joystick_axis(float x) { joystick_ = std::clamp(x, -1.0f, 1.0f); }

void Input::begin_frame() {
    // The edge flags last a single frame, while held_ carries over.
    down_ = false;
    up_ = false;
    for (const Event& e : queue_) {
        switch (e.kind) {
            case EventKind::Press:
                if (held_) break;  // one finger: a second press while held is ignored
                held_ = true;
                down_ = true;
                position_ = e.pos;
                press_position_ = e.pos;
                break;
            case EventKind::Move: position_ = e.pos; break;
            case EventKind::Release:
                // A release with no press before it must not raise up_.
                if (!held_) break;
                held_ = false;
                up_ = true;
                break;
        }
    }
    queue_.clear();
}

}  // namespace zg
