#include "app/ui_access.h"

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_dump.h"

namespace zg {
namespace {

// The object under `object` (itself included) whose path from its root ends with `tail`, a path
// of two or more names: "main/btn_claim" matches "Canvas/Popups/DailyRewardPopup/main/btn_claim".
GameObject* find_path_end(GameObject& object, std::string_view tail) {
    const size_t slash = tail.find('/');
    if (object.name() == tail.substr(0, slash))
        if (GameObject* g = object.find(tail.substr(slash + 1))) return g;
    for (size_t i = 0; i < object.child_count(); ++i)
        if (GameObject* g = find_path_end(*object.child(i), tail)) return g;
    return nullptr;
}

// Any object of that name, full path or end of a path, hidden ones included, to tell "hidden"
// from "no such thing" the way a tap finds visible controls.
GameObject* find_anywhere(Engine& engine, std::string_view key) {
    const bool path = key.find('/') != std::string_view::npos;
    for (const auto& root : engine.roots()) {
        if (root->destroy_pending()) continue;
        if (!path) {
            if (root->name() == key) return root.get();
            if (GameObject* g = root->find_deep(key)) return g;
        } else if (GameObject* g = find_path_end(*root, key)) {
            return g;
        }
    }
    return nullptr;
}

}  // namespace

Vec2 canvas_size(Engine& engine) { return engine.ui().canvas_size(); }

Vec2 canvas_to_screen(Engine& engine, Vec2 p) { return engine.ui().canvas_to_screen(p); }

TapTarget find_tap_target(Engine& engine, std::string_view key) {
    TapTarget t;
    const std::string quoted = "'" + std::string(key) + "'";
    std::optional<VisibleControl> c = find_visible_control(engine, key);
    if (!c) {
        GameObject* hidden = find_anywhere(engine, key);
        if (!hidden)
            t.error = "no control named " + quoted;
        else if (!hidden->active_in_hierarchy())
            t.error = quoted + " is hidden (it or an object above it is inactive)";
        else
            t.error = quoted + " is not on a visible canvas";
        return t;
    }
    if (!c->interactable) {
        t.error = quoted + " is not interactable";
        return t;
    }
    if (c->target_at_centre != c->object) {
        // Name what the finger would land on: the top-most thing hit at the centre.
        std::vector<UiRaycastHit> hits;
        engine.ui().raycast_all(engine.ui().canvas_to_screen(c->rect.center()), hits);
        GameObject* top = c->target_at_centre ? c->target_at_centre : hits.empty() ? nullptr : hits.front().object;
        t.error = top ? quoted + " is covered at its centre by '" + top->path() + "'"
                      : quoted + " takes no touch at its centre (nothing there is a touch target)";
        return t;
    }
    t.object = c->object;
    t.centre = c->rect.center();
    return t;
}

Reply visible_ui_tree(Engine& engine) {
    Reply r = ok_reply();
    r["ui"] = dump_visible_ui(engine);
    return r;
}

}  // namespace zg
