#pragma once
// What the automation needs from the UI toolkit: canvas coordinates, finding a control a finger
// can tap, and the visible tree as JSON.
#include <string>
#include <string_view>

#include "app/reply.h"
#include "platform/math.h"

namespace zg {

class Engine;
class GameObject;

// Size of the canvas space the automation's coordinates are in (origin top-left, y down).
Vec2 canvas_size(Engine& engine);
// Screen pixels of a point in canvas space, as Input expects them.
Vec2 canvas_to_screen(Engine& engine, Vec2 canvas_point);

struct TapTarget {
    GameObject* object = nullptr;
    Vec2 centre{0, 0};  // canvas space
    std::string error;  // why there is nothing to tap under that name
};
// The visible, interactable control named `name_or_path`.
TapTarget find_tap_target(Engine& engine, std::string_view name_or_path);

// The reply of `ui`: {"ok":true,"ui":<the UI toolkit's dump of the visible UI>}.
Reply visible_ui_tree(Engine& engine);

}  // namespace zg
