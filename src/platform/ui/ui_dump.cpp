/*
 * Reports the visible UI as JSON and looks up single controls in it. Both entry points walk the
 * canvases in draw order and convert each node's bounds to the primary canvas, so their rectangles
 * can be compared. They also share control_interactable(), so a dump and a lookup judge a control
 * by the same rule.
 */
#include "platform/ui/ui_dump.h"

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace zg {
namespace {

using Json = nlohmann::ordered_json;

// Works in double so that the JSON shows 33.33 and not the long tail of a float.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// The order matters, since one object can fit several kinds: a button also carries an image, and a
// joystick is itself a PointerHandler. The specific controls are therefore tested before the
// general ones.
const char* kind_of(const UiNode& n) {
    const GameObject& o = n.object;
    if (n.depth == 0) return "canvas";
    if (o.get_component<Button>()) return "button";
    if (o.get_component<InputField>()) return "input";
    if (o.get_component<Joystick>()) return "joystick";
    if (o.get_component<PointerHandler>()) return "control";
    if (o.get_component<Text>()) return "text";
    if (o.get_component<Image>()) return "image";
    return "rect";
}

bool path_matches(const GameObject& o, std::string_view key) {
    const std::string path = o.path();
    if (path == key) return true;
    // The character before the match must be a slash: "Shop/btn_buy" matches "Canvas/Shop/btn_buy"
    // but not "Canvas/BigShop/btn_buy". The strict size test keeps that index from going below
    // zero.
    return path.size() > key.size() && path.ends_with(key) && path[path.size() - key.size() - 1] == '/';
}

}  // namespace

// An empty string means the control has a text that is empty; nullopt means it has none, as for a
// button without a label.
std::optional<std::string> control_text(const GameObject& object) {
    if (const InputField* f = object.get_component<InputField>()) return f->text();
    if (const Text* t = object.get_component<Text>()) return t->text();
    if (object.get_component<Button>())
        if (const Text* t = object.get_component_in_children<Text>()) return t->text();
    return std::nullopt;
}

bool control_interactable(const GameObject& object) {
    if (!object.active_in_hierarchy()) return false;
    for (const auto& c : object.components()) {
        if (c->destroy_pending() || !c->is_active_and_enabled()) continue;
        // One willing handler is enough, even if another on the same object refuses.
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->interactable()) return true;
    }
    return false;
}

Json dump_visible_ui(Engine& engine) {
    EventSystem& ui = engine.ui();
    const Vec2 size = ui.canvas_size();
    Json out = Json::object();
    out["width"] = rounded(size.x);
    out["height"] = rounded(size.y);
    // ordered_json keeps its members in a vector, so a key added to `out` later could move this
    // array and leave the reference dangling. Width and height go in first for that reason.
    Json& canvases = out["canvases"] = Json::array();

    // parents[d]: the array that takes the nodes of depth d. A node's children array lives in
    // its parent's array, which does not change while the walk is below that node.
    std::vector<Json*> parents;
    // The draw order is copied: the walk must not see it rebuilt under it.
    const std::vector<Canvas*> order = ui.canvases_in_draw_order();
    for (Canvas* canvas : order) {
        parents.assign(1, &canvases);
        walk_canvas(*canvas, [&](const UiNode& n) {
            // Drops the arrays left by deeper branches. After a node of depth 3, a node of depth 1
            // cuts the list to two entries, and the last is the children array of its depth 0
            // ancestor. This relies on the walk visiting a parent before its children.
            parents.resize(static_cast<size_t>(n.depth) + 1);
            Json& node = parents.back()->emplace_back(Json::object());
            node["name"] = n.object.name();
            node["path"] = n.object.path();
            node["kind"] = kind_of(n);
            if (auto text = control_text(n.object)) node["text"] = *text;
            const UiRect r = ui.to_primary_canvas(n.canvas, n.frame.bounds());
            node["rect"] = {{"x", rounded(r.x)}, {"y", rounded(r.y)}, {"w", rounded(r.w)}, {"h", rounded(r.h)}};
            node["interactable"] = control_interactable(n.object);
            if (const Image* image = n.object.get_component<Image>(); image && image->type() == ImageType::Filled)
                node["fill"] = rounded(image->fill_amount());
            // Added last, because another key on this node could move the array just pointed to.
            parents.push_back(&(node["children"] = Json::array()));
            return true;
        });
    }
    return out;
}

std::optional<VisibleControl> find_visible_control(Engine& engine, std::string_view key) {
    // An empty key would otherwise match an object with an empty name.
    if (key.empty()) return std::nullopt;
    EventSystem& ui = engine.ui();
    const bool by_path = key.find('/') != std::string_view::npos;
    VisibleControl found;
    const std::vector<Canvas*> order = ui.canvases_in_draw_order();
    for (Canvas* canvas : order) {
        walk_canvas(*canvas, [&](const UiNode& n) {
            const bool match = by_path ? path_matches(n.object, key) : n.object.name() == key;
            // Later in draw order is higher on the screen: the last match is the top-most.
            if (match) {
                found.object = &n.object;
                found.rect = ui.to_primary_canvas(n.canvas, n.frame.bounds());
            }
            return true;
        });
    }
    if (!found.object) return std::nullopt;
    found.interactable = control_interactable(*found.object);
    // Done once, after the walk, for the final match only. The centre goes back to screen pixels
    // for the hit test.
    found.target_at_centre = ui.pointer_target_at(ui.canvas_to_screen(found.rect.center()));
    return found;
}

}  // namespace zg
