#pragma once
// Walks the tree of a screen-level canvas in draw order: a parent before its children, earlier
// siblings before later ones, so each node visited is drawn over every node visited before it.
// Only active objects are visited (a disabled canvas inside the tree hides its part). Each visit
// gets the node's frame, computed once on the way down: the hit test, the UI dump and the
// renderer all place rectangles through this one walk.
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_frame.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_object_cache.h"

namespace zg {

struct UiNode {
    GameObject& object;
    const RectTransform* rect;  // nullptr: no rectangle of its own (it shares its parent's frame)
    Graphic* graphic;           // its Graphic when enabled, or nullptr
    const RectFrame& frame;
    Canvas& canvas;  // the screen-level canvas being walked
    int depth;       // 0 for the canvas's own object
};

namespace detail {
template <class F>
bool walk_ui_node(GameObject& object, const RectFrame& parent, Canvas& canvas, UiObjectCache& cache, int depth,
                  F& visit) {
    const UiObjectCache::Parts parts = cache.lookup(object);
    // A disabled canvas inside the tree hides its part of it.
    if (depth > 0 && parts.canvas && !parts.canvas->enabled()) return true;
    Graphic* graphic = parts.graphic && parts.graphic->enabled() ? parts.graphic : nullptr;
    const RectFrame frame = depth == 0 || !parts.rect ? parent : parts.rect->frame_in(parent);
    if (!visit(UiNode{object, parts.rect, graphic, frame, canvas, depth})) return false;
    for (size_t i = 0; i < object.child_count(); ++i) {
        GameObject* child = object.child(i);
        if (!child->active_in_hierarchy() || child->destroy_pending()) continue;
        if (!walk_ui_node(*child, frame, canvas, cache, depth + 1, visit)) return false;
    }
    return true;
}
}  // namespace detail

// `visit(const UiNode&)` returns false to end the walk. Returns false when it was ended so.
template <class F>
bool walk_canvas(Canvas& canvas, F&& visit) {
    GameObject& root = canvas.game_object();
    if (!root.active_in_hierarchy() || root.destroy_pending()) return true;
    const RectFrame frame = canvas.root_frame();
    return detail::walk_ui_node(root, frame, canvas, canvas.engine().ui().object_cache(), 0, visit);
}

}  // namespace zg
