// tap, press, move, release, joystick. Input commands queue what a finger does; the engine sees
// it in the next frame that runs (advance, frames or tap).
#include "app/automation_driver.h"
#include "app/standard_commands.h"
#include "app/ui_access.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace zg {
namespace {

// Canvas units, each from 0 to the canvas size. Both coordinates are read before either is tested,
// and one bad value rejects the point.
std::optional<Vec2> read_point(AutomationDriver& d, CommandArgs& a) {
    const Vec2 size = canvas_size(d.engine());
    auto x = a.number(0, "X", 0.0, size.x);
    auto y = a.number(1, "Y", 0.0, size.y);
    if (!x || !y) return std::nullopt;
    return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// Read back from the driver after the action, so the reply gives the pointer's state as the driver
// now holds it.
Reply pointer_reply(AutomationDriver& d) {
    Reply r = ok_reply();
    r["x"] = d.pointer_canvas_position().x;
    r["y"] = d.pointer_canvas_position().y;
    r["down"] = d.pointer_down();
    return r;
}

// Like the other parsers here, it works in two stages: arguments and state are checked now, and
// the returned action does the work when it is called. An empty action means the command was
// refused.
CommandAction parse_tap(AutomationDriver& d, CommandArgs& a) {
    auto name = a.count(1) ? a.text(0, "NAME") : std::nullopt;
    if (!name) return {};
    // A tap makes its own press and release, so it would cut short a press that is still held.
    if (d.pointer_down()) {
        a.fail("the pointer is down; release it first");
        return {};
    }
    TapTarget target = find_tap_target(d.engine(), *name);
    if (!target.object) {
        a.fail(target.error);
        return {};
    }
    // The target is copied into the action because the local one is gone by the time it runs; the
    // driver is held by reference and must still exist.
    return [&d, target] {
        Reply r = ok_reply();
        r["name"] = target.object->name();
        r["path"] = target.object->path();
        r["x"] = target.centre.x;
        r["y"] = target.centre.y;
        // A finger: down in one frame, up in the next.
        d.press(target.centre);
        // Press and release each get a frame of their own. Without this one, both would be queued
        // before the engine had run, and it would have no frame with the finger down.
        d.run_frames(1);
        d.release();
        d.run_frames(1);
        // Read after both frames, so it is the count once the release has been seen.
        r["frame"] = d.engine().time().frame_count;
        return r;
    };
}

CommandAction parse_press(AutomationDriver& d, CommandArgs& a) {
    auto p = a.count(2) ? read_point(d, a) : std::nullopt;
    if (!p) return {};
    // Checked after the point is read, so a bad coordinate is refused before the pointer's state
    // is looked at.
    if (d.pointer_down()) {
        a.fail("the pointer is already down; release it first");
        return {};
    }
    return [&d, p = *p] {
        d.press(p);
        return pointer_reply(d);
    };
}

// Moving is accepted whether or not the finger is down, unlike press and release, which each
// require the opposite state.
CommandAction parse_move(AutomationDriver& d, CommandArgs& a) {
    auto p = a.count(2) ? read_point(d, a) : std::nullopt;
    if (!p) return {};
    return [&d, p = *p] {
        d.move(p);
        return pointer_reply(d);
    };
}

CommandAction parse_release(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    if (!d.pointer_down()) {
        a.fail("the pointer is not down");
        return {};
    }
    return [&d] {
        d.release();
        return pointer_reply(d);
    };
}

CommandAction parse_joystick(AutomationDriver& d, CommandArgs& a) {
    auto x = a.count(1) ? a.number(0, "X", -1.0, 1.0) : std::nullopt;
    if (!x) return {};
    return [&d, x = static_cast<float>(*x)] {
        // Goes straight to the engine's input and not through the driver's pointer, so it can be
        // used while a finger is down. The reply gives the value read back from the input.
        d.engine().input().set_joystick_axis(x);
        Reply r = ok_reply();
        r["joystick"] = d.engine().input().joystick_axis();
        return r;
    };
}

}  // namespace

void add_pointer_commands(CommandTable& t) {
    t.add({"tap", "tap NAME",
           "presses and releases the visible, interactable control NAME (name or path), over two frames", parse_tap});
    t.add({"press", "press X Y", "puts the finger down at canvas point X Y (from the next frame)", parse_press});
    t.add({"move", "move X Y", "moves the finger to canvas point X Y (from the next frame)", parse_move});
    t.add({"release", "release", "lifts the finger (from the next frame)", parse_release});
    t.add({"joystick", "joystick X", "holds the on-screen joystick at X, -1 (left) to 1 (right)", parse_joystick});
}

}  // namespace zg
