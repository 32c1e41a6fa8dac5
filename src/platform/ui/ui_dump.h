#pragma once
// The visible UI as the automation and the tests see it. Visible means active in the hierarchy
// under an enabled screen-level canvas. Rectangles are in the automation's canvas coordinates
// (EventSystem::screen_to_canvas: the primary canvas's units, top-left origin, y down).
//
// dump_visible_ui() gives {"width", "height", "canvases": [node...]}, canvases back to front,
// each node {"name", "path", "kind", "text"?, "rect": {"x","y","w","h"}, "interactable",
// "fill"?, "children": [...]} with children in draw order. "kind" is canvas, button, input,
// joystick, control (another pointer handler), text, image or rect; "text" is there for texts,
// input fields and buttons with a label; "fill" for filled images.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ui/ui_rect.h"

namespace zg {

class Engine;
class GameObject;

nlohmann::ordered_json dump_visible_ui(Engine& engine);

struct VisibleControl {
    GameObject* object = nullptr;
    UiRect rect;  // automation canvas coordinates
    bool interactable = false;
    // What a press at the centre of `rect` reaches: the control itself (or the handler above it)
    // unless something covers it.
    GameObject* target_at_centre = nullptr;
};

// The visible object named `name_or_path`: by object name, by its full path ("Canvas/Shop/
// btn_buy"), or by the end of its path at a '/' ("Shop/btn_buy"). When several are visible, the
// top-most one. nullopt when none is.
std::optional<VisibleControl> find_visible_control(Engine& engine, std::string_view name_or_path);

// The text a control shows: a Text's, an input field's, or a button's first label below it.
std::optional<std::string> control_text(const GameObject& object);
// The object has an active pointer handler that accepts the player (a button that is not
// locked, an input field, a joystick).
bool control_interactable(const GameObject& object);

}  // namespace zg
