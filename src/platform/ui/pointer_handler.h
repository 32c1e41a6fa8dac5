#pragma once
// What a component implements to be told about the finger. A component that derives from
// Component and PointerHandler is a handler; the EventSystem finds it on the object hit or on the
// nearest object above with one, and calls every active handler on that object.
#include "platform/math.h"

namespace zg {

struct PointerEvent {
    Vec2 screen_position{0, 0};  // screen pixels, top-left origin, y down
    Vec2 position{0, 0};         // canvas coordinates of the receiver's canvas
    Vec2 press_position{0, 0};   // where the current press began, canvas coordinates
    Vec2 delta{0, 0};            // canvas units moved since the last frame's event
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The finger (or, in hover mode, the mouse) came over this object or one of its children.
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}
    virtual void on_pointer_down(const PointerEvent&) {}
    // The press that began on this object ended, wherever the finger is now.
    virtual void on_pointer_up(const PointerEvent&) {}
    // Released over the same handler it was pressed on.
    virtual void on_pointer_click(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}

    // True for handlers that take drags (a scroll list, a slider). A drag that starts from inside
    // such a handler takes the press away from any control under it, so no click follows.
    virtual bool handles_drag() const { return false; }
    // False when the control refuses the player (a locked button); it still swallows the press.
    virtual bool interactable() const { return true; }
};

}  // namespace zg
