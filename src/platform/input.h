#pragma once
// The player's finger (touch or mouse) and the on-screen joystick, as the game sees them in a
// frame. Drivers queue raw events; the engine latches them at the start of each frame.
#include <vector>

#include "platform/math.h"

namespace zg {

class Input {
public:
    // Raw events from the window, the touch screen or the automation, in screen pixels
    // (origin top-left, y down).
    void queue_press(Vec2 screen_pos);
    void queue_move(Vec2 screen_pos);
    void queue_release();
    // The on-screen joystick's horizontal axis in [-1, 1] (0 when untouched); held until changed.
    void set_joystick_axis(float x);

    // Applies the queued events; called by the engine at the start of a frame.
    void begin_frame();

    // Pressed in this frame, held now, released in this frame. A tap that went down and up
    // between two frames reads as both pressed and released in the same frame.
    bool pointer_down() const { return down_; }
    bool pointer_held() const { return held_; }
    bool pointer_up() const { return up_; }
    Vec2 pointer_position() const { return position_; }
    // Screen position where the current (or last) press began.
    Vec2 press_position() const { return press_position_; }
    float joystick_axis() const { return joystick_; }

private:
    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        Vec2 pos;
    };
    std::vector<Event> queue_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_{0, 0};
    Vec2 press_position_{0, 0};
    float joystick_ = 0.0f;
};

}  // namespace zg
