/*
 * Turns the latched pointer state into calls on PointerHandler components and routes typed text to
 * the focused field. process() runs press, track and release, which find the top-most hit, climb
 * to the nearest handler and send events through deliver(). Press and drag targets are kept for
 * later frames, while the hover lists are rebuilt on each update. Enabled canvases register here,
 * and hit tests filter and sort them afresh, so a change of order or parent needs no notice.
 * Handlers run in the middle of these steps and may change the UI, so the order of state changes
 * and calls matters.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_walk.h"

namespace zg {
namespace {

bool has_handler(const GameObject& o, bool drag_only) {
    for (const auto& c : o.components()) {
        // A disabled handler counts as absent, so the search in handler_at_or_above goes on to the
        // parent.
        if (c->destroy_pending() || !c->is_active_and_enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (!drag_only || h->handles_drag())) return true;
    }
    return false;
}

GameObject* handler_at_or_above(GameObject* from, bool drag_only) {
    for (GameObject* o = from; o; o = o->parent())
        if (has_handler(*o, drag_only)) return o;
    return nullptr;
}

int depth_of(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

// Whether `a` comes before `b` in a depth-first walk of the scene.
bool hierarchy_before(const GameObject* a, const GameObject* b) {
    const int da = depth_of(a), db = depth_of(b);
    const GameObject* x = a;
    const GameObject* y = b;
    // The deeper object climbs first, so that both stand at the same depth. With a at depth 3 and
    // b at depth 1, x moves up two parents and y stays.
    for (int d = da; d > db; --d) x = x->parent();
    for (int d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db;  // an ancestor comes first
    // Both climb in step until they are siblings. Two different roots share a null parent, which
    // ends the loop as well.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->sibling_index() < y->sibling_index();
}

bool draws_before(const Canvas* a, const Canvas* b) {
    if (a->sort_order() != b->sort_order()) return a->sort_order() < b->sort_order();
    return hierarchy_before(&a->game_object(), &b->game_object());
}

bool holds(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    for (const auto& r : list)
        if (r.get() == o) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // Enough that steady frames never grow them.
    canvases_.reserve(16);
    draw_order_.reserve(16);
    hits_.reserve(64);
    hovered_.reserve(16);
    was_hovered_.reserve(16);
}

EventSystem::~EventSystem() = default;

void EventSystem::add_canvas(Canvas* canvas) {
    // Adding a canvas twice keeps one entry, so it is neither walked nor hit twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::remove_canvas(Canvas* canvas) { std::erase(canvases_, canvas); }

// ---- the frame ----

void EventSystem::process(Input& input) {
    const Vec2 pos = input.pointer_position();
    const bool down = input.pointer_down();
    const bool up = input.pointer_up();
    const bool held = input.pointer_held();

    if (up && down && held) {
        // The last press ended and a new one began within the frame: the old press ends first,
        // where the finger was last seen.
        if (pressing_) release(last_screen_);
        // The press starts where the finger landed, not at pos, so movement since then within the
        // frame counts towards a drag.
        press(input.press_position());
        track(pos);
    } else {
        if (down) press(input.press_position());
        if (pressing_) track(pos);
        if (up && pressing_)
            release(pos);
        else if (!pressing_ && hover_without_press_)
            update_hover(top_hit(pos), pos);
    }
    // Kept for the next frame, whose pointer position may already belong to a new press.
    last_screen_ = pos;
}

void EventSystem::press(Vec2 screen) {
    pressing_ = true;
    dragging_ = false;
    click_allowed_ = true;
    press_screen_ = screen;
    drag_last_screen_ = screen;

    GameObject* top = top_hit(screen);
    update_hover(top, screen);
    GameObject* target = handler_at_or_above(top, false);
    press_target_ = target;
    // Searched separately from the press target: a button inside a scrolling list can be pressed
    // while the list above it is the one to drag.
    drag_target_ = handler_at_or_above(top, true);

    // The old field ends its edit before the new target hears of the press, so its on_end_edit
    // runs ahead of any on_pointer_down.
    if (InputField* f = focused_.get(); f && &f->game_object() != target) set_focus(nullptr);
    deliver(target, &PointerHandler::on_pointer_down, screen);
}

void EventSystem::track(Vec2 screen) {
    update_hover(top_hit(screen), screen);
    update_drag(screen);
}

void EventSystem::update_drag(Vec2 screen) {
    const Vec2 delta = screen - drag_last_screen_;
    GameObject* drag = drag_target_.get();
    if (!dragging_ && drag) {
        const Vec2 moved = screen - press_screen_;
        // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 >= 100
        // and starts the drag. The second test matters when the threshold is 0, where a still
        // finger would otherwise start one.
        if (glm::dot(moved, moved) >= drag_threshold_ * drag_threshold_ && moved != Vec2(0, 0)) {
            // Set before the call so that on_begin_drag already sees the event's dragging flag as
            // true. If the press target is also the drag target it stays pressed, and may still be
            // clicked on release.
            dragging_ = true;
            deliver(drag, &PointerHandler::on_begin_drag, screen, delta);
            if (GameObject* pressed = press_target_.get(); pressed != drag) {
                // The drag takes the press: the control under the finger is let go, unclicked.
                deliver(pressed, &PointerHandler::on_pointer_up, screen);
                press_target_.reset();
                click_allowed_ = false;
            }
        }
    }
    // Also runs in the frame the drag begins, so on_drag follows on_begin_drag at once if the
    // pointer moved in that frame.
    if (dragging_ && delta != Vec2(0, 0)) deliver(drag_target_.get(), &PointerHandler::on_drag, screen, delta);
    drag_last_screen_ = screen;
}

void EventSystem::release(Vec2 screen) {
    // The object under the finger is settled before on_pointer_up runs, so a handler that moves or
    // hides controls does not change whether this release is a click.
    GameObject* top = top_hit(screen);
    GameObject* pressed = press_target_.get();
    GameObject* over = handler_at_or_above(top, false);
    deliver(pressed, &PointerHandler::on_pointer_up, screen);
    if (pressed && click_allowed_ && over == pressed) deliver(pressed, &PointerHandler::on_pointer_click, screen);
    if (dragging_) deliver(drag_target_.get(), &PointerHandler::on_end_drag, screen);

    // Cleared only after the events are out, so the up, click and end-drag handlers still see the
    // press and drag as in progress.
    pressing_ = false;
    dragging_ = false;
    click_allowed_ = false;
    press_target_.reset();
    drag_target_.reset();
    if (hover_without_press_)
        update_hover(top_hit(screen), screen);
    else
        exit_all(screen);
}

void EventSystem::update_hover(GameObject* top, Vec2 screen) {
    // Swapping keeps the storage of both vectors, and leaves the previous hover set in
    // was_hovered_ to compare with the new one. Exits are delivered before enters.
    was_hovered_.swap(hovered_);
    hovered_.clear();
    for (GameObject* o = top; o; o = o->parent())
        if (has_handler(*o, false)) hovered_.emplace_back(o);
    // Handlers may change the UI; the lists are settled before any of them runs.
    for (const auto& r : was_hovered_)
        if (GameObject* o = r.get(); o && !holds(hovered_, o)) deliver(o, &PointerHandler::on_pointer_exit, screen);
    for (size_t i = 0; i < hovered_.size(); ++i)
        if (GameObject* o = hovered_[i].get(); o && !holds(was_hovered_, o))
            deliver(o, &PointerHandler::on_pointer_enter, screen);
}

void EventSystem::exit_all(Vec2 screen) {
    // The current list is emptied first, so is_hovered() is already false when the exit handlers
    // run.
    was_hovered_.swap(hovered_);
    hovered_.clear();
    for (const auto& r : was_hovered_) deliver(r.get(), &PointerHandler::on_pointer_exit, screen);
}

GameObject* EventSystem::top_hit(Vec2 screen) {
    raycast_all(screen, hits_);
    return hits_.empty() ? nullptr : hits_.front().object;
}

PointerEvent EventSystem::event_for(GameObject& receiver, Vec2 screen, Vec2 screen_delta) const {
    // Positions are given in units of the receiver's own top-most canvas. At a scale of 2, a move
    // of 30 pixels arrives as a delta of 15. An object without a canvas gets plain pixels.
    const Canvas* c = root_canvas_of(receiver);
    const float s = c ? c->scale_factor() : 1.0f;
    PointerEvent e;
    e.screen_position = screen;
    e.position = screen / s;
    e.press_position = press_screen_ / s;
    e.delta = screen_delta / s;
    e.dragging = dragging_;
    return e;
}

void EventSystem::deliver(GameObject* target, HandlerHook hook, Vec2 screen, Vec2 screen_delta) {
    // Accepts null, so callers can pass a target that was not found or is gone.
    if (!target || !target->active_in_hierarchy()) return;
    const PointerEvent e = event_for(*target, screen, screen_delta);
    const auto& list = target->components();
    // By index: a handler may add components; none is removed before the end of the frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->destroy_pending() || !c->is_active_and_enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) (h->*hook)(e);
        // A handler may switch its own object off, and the remaining components then do not get
        // the event.
        if (!target->active_in_hierarchy()) return;
    }
}

// ---- hit tests ----

void EventSystem::raycast_all(Vec2 screen, std::vector<UiRaycastHit>& out) {
    out.clear();
    for (Canvas* canvas : canvases_in_draw_order()) {
        const Vec2 p = canvas->screen_to_canvas(screen);
        walk_canvas(*canvas, [&](const UiNode& n) {
            if (n.rect && n.graphic && n.graphic->raycast_target() && n.frame.contains(p))
                out.push_back({&n.object, n.graphic, &n.canvas, p});
            return true;
        });
    }
    // The walk collects hits back to front, so they are turned round to put the top-most first,
    // where top_hit() reads it.
    std::reverse(out.begin(), out.end());
}

bool EventSystem::is_over_ui(Vec2 screen, uint32_t layer_mask) {
    bool over = false;
    for (Canvas* canvas : canvases_in_draw_order()) {
        const Vec2 p = canvas->screen_to_canvas(screen);
        walk_canvas(*canvas, [&](const UiNode& n) {
            if (n.rect && n.graphic && n.graphic->raycast_target() && (layers::bit(n.object.layer()) & layer_mask) &&
                n.frame.contains(p))
                over = true;
            // One hit settles the answer, so the walk is told not to go on.
            return !over;
        });
        if (over) return true;
    }
    return false;
}

bool EventSystem::is_pointer_over_ui(uint32_t layer_mask) {
    return is_over_ui(engine_.input().pointer_position(), layer_mask);
}

GameObject* EventSystem::pointer_target_at(Vec2 screen) { return handler_at_or_above(top_hit(screen), false); }

GameObject* EventSystem::pressed_object() const { return press_target_.get(); }

bool EventSystem::is_hovered(const GameObject* object) const { return object && holds(hovered_, object); }

// ---- text entry ----

InputField* EventSystem::focused_field() const { return focused_.get(); }

void EventSystem::set_focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Stored before the old field is told, so that a set_focus() call from its on_end_edit starts
    // from the new state. If A loses the focus to B and A's handler picks C, focused_ is C on
    // return and B is never marked focused.
    focused_ = field;
    if (old) old->set_focused(false);
    // The old field's on_end_edit may have moved the focus again.
    if (field && focused_.get() == field) field->set_focused(true);
}

bool EventSystem::type_text(std::string_view utf8) {
    InputField* f = focused_.get();
    // The result tells whether a field took the input, not whether its text changed: typing into a
    // full field still returns true.
    if (!f || !f->interactable() || !f->is_active_and_enabled()) return false;
    f->insert(utf8);
    return true;
}

bool EventSystem::erase_text(int count) {
    InputField* f = focused_.get();
    if (!f || !f->interactable() || !f->is_active_and_enabled()) return false;
    f->erase(count);
    return true;
}

bool EventSystem::commit() {
    if (!focused_.get()) return false;
    set_focus(nullptr);
    return true;
}

// ---- canvases ----

const std::vector<Canvas*>& EventSystem::canvases_in_draw_order() {
    // The list is rebuilt in place on each call, so the reference handed out earlier shows the new
    // contents.
    draw_order_.clear();
    for (Canvas* c : canvases_) {
        const GameObject& o = c->game_object();
        // Nested canvases are left out because they are walked as part of their root's tree.
        if (o.active_in_hierarchy() && !o.destroy_pending() && c->is_root()) draw_order_.push_back(c);
    }
    // Insertion sort: a handful of canvases, kept stable, and no allocation.
    for (size_t i = 1; i < draw_order_.size(); ++i)
        for (size_t j = i; j > 0 && draws_before(draw_order_[j], draw_order_[j - 1]); --j)
            std::swap(draw_order_[j], draw_order_[j - 1]);
    return draw_order_;
}

Canvas* EventSystem::primary_canvas() {
    const auto& order = canvases_in_draw_order();
    return order.empty() ? nullptr : order.front();
}

float EventSystem::canvas_scale() {
    // Without a canvas, the default reference resolution and match stand in, so the coordinates
    // stay defined.
    if (const Canvas* c = primary_canvas()) return c->scale_factor();
    const Vec2 screen(static_cast<float>(engine_.screen_width()), static_cast<float>(engine_.screen_height()));
    return Canvas::scale_factor_for(screen, Canvas::kDefaultReferenceResolution, Canvas::kDefaultMatch);
}

Vec2 EventSystem::canvas_size() {
    const Vec2 screen(static_cast<float>(engine_.screen_width()), static_cast<float>(engine_.screen_height()));
    return screen / canvas_scale();
}

UiRect EventSystem::to_primary_canvas(const Canvas& canvas, const UiRect& r) {
    // Goes through pixels in one factor. With a canvas scale of 3 and a primary scale of 1.5, k is
    // 2: x = 10 is 30 pixels, or 20 primary units.
    const float k = canvas.scale_factor() / canvas_scale();
    return {r.x * k, r.y * k, r.w * k, r.h * k};
}

}  // namespace zg
