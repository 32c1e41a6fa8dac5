#pragma once
// The UI's side of the finger: each frame, right after Input has latched the pointer, it hit-tests
// the canvases and delivers pointer events to the controls (engine.h, phase 2).
//
// Hit test: a control is hit when its object is active in the hierarchy, it has an enabled
// Graphic that is a raycast target, and the point is inside its rectangle (edges included). Hits
// are ordered top-most first: canvases by sort order (higher on top, ties in hierarchy order),
// within a canvas the hierarchy order (children over their parent, later siblings over earlier).
//
// Events (touch semantics):
//   press    the top-most hit, or the nearest object above it with a PointerHandler, becomes
//            the press target and gets on_pointer_down. Nothing under the top-most hit sees it.
//   release  the press target gets on_pointer_up wherever the finger is, then on_pointer_click
//            when the finger is over the same handler again.
//   drag     once the finger has moved drag_threshold() screen pixels from the press point, the
//            nearest handler that takes drags (handles_drag) gets on_begin_drag, on_drag on every
//            frame it moves and on_end_drag on release. A drag handler other than the press
//            target takes the press away: the press target gets on_pointer_up and no click.
//   enter/exit  while the finger is down, every handler on or above the top-most hit under it is
//            "hovered": it gets on_pointer_enter when it becomes so and on_pointer_exit when it
//            stops, including when the finger lifts. With hover_without_press (a mouse), hover
//            follows the pointer at all times and does not end on release.
// A tap that goes down and up between two frames is a press and a release in the same frame,
// and clicks. A press also takes the focus from an input field other than the one pressed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/layers.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_object_cache.h"
#include "platform/ui/ui_rect.h"

namespace zg {

class Engine;
class Input;
class Canvas;
class Graphic;
class GameObject;
class InputField;

struct UiRaycastHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 position{0, 0};  // the point in that canvas's coordinates
};

class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Phase 2 of the frame.
    void process(Input& input);

    // ---- hit tests (screen pixels, top-left origin, y down) ----
    // Every control under the point, top-most first. `out` is cleared first; it allocates
    // nothing once it has grown.
    void raycast_all(Vec2 screen_pos, std::vector<UiRaycastHit>& out);
    // Any control under the point on a layer of `layer_mask` (the "UI" layer by default), so the
    // game can tell touches on on-screen controls from touches on the scene.
    bool is_over_ui(Vec2 screen_pos, uint32_t layer_mask = layers::bit(layers::UI));
    bool is_pointer_over_ui(uint32_t layer_mask = layers::bit(layers::UI));
    // The object a press at the point would reach (its press target), or nullptr.
    GameObject* pointer_target_at(Vec2 screen_pos);

    // ---- pointer state ----
    GameObject* pressed_object() const;
    bool is_pressing() const { return pressing_; }
    bool is_dragging() const { return dragging_; }
    bool is_hovered(const GameObject* object) const;
    bool hover_without_press() const { return hover_without_press_; }
    void set_hover_without_press(bool on) { hover_without_press_ = on; }
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels > 0 ? pixels : 0; }

    // ---- text entry ----
    InputField* focused_field() const;
    // Moves the focus (nullptr: none); the field losing it raises on_end_edit.
    void set_focus(InputField* field);
    // Types into the focused field. False when no interactable field has the focus.
    bool type_text(std::string_view utf8);
    // Removes characters before the end of the focused field's text (backspace).
    bool erase_text(int count = 1);
    // Ends the edit of the focused field (the player pressed "done"). False when none had focus.
    bool commit();

    // ---- canvases and the automation's coordinates ----
    // Screen-level canvases that are enabled and active, back to front.
    const std::vector<Canvas*>& canvases_in_draw_order();
    // The bottom-most screen-level canvas, whose coordinates the automation and the UI dump use;
    // nullptr when there is none (the coordinates are then those of a default canvas).
    Canvas* primary_canvas();
    // Screen pixels per unit of the automation's canvas coordinates.
    float canvas_scale();
    Vec2 canvas_size();
    Vec2 screen_to_canvas(Vec2 screen) { return screen / canvas_scale(); }
    Vec2 canvas_to_screen(Vec2 canvas) { return canvas * canvas_scale(); }
    // A rectangle given in the coordinates of `canvas`, in the automation's coordinates.
    UiRect to_primary_canvas(const Canvas& canvas, const UiRect& rect);

    // The UI parts of each object, for walks of the canvas trees (ui_walk.h).
    UiObjectCache& object_cache() { return cache_; }

private:
    friend class Canvas;
    void add_canvas(Canvas* canvas);
    void remove_canvas(Canvas* canvas);

    using HandlerHook = void (PointerHandler::*)(const PointerEvent&);
    void press(Vec2 screen);
    void track(Vec2 screen);
    void release(Vec2 screen);
    void update_drag(Vec2 screen);
    void update_hover(GameObject* top, Vec2 screen);
    void exit_all(Vec2 screen);
    GameObject* top_hit(Vec2 screen);
    PointerEvent event_for(GameObject& receiver, Vec2 screen, Vec2 screen_delta) const;
    void deliver(GameObject* target, HandlerHook hook, Vec2 screen, Vec2 screen_delta = {0, 0});

    Engine& engine_;
    UiObjectCache cache_;
    std::vector<Canvas*> canvases_;    // enabled canvases, in the order they were enabled
    std::vector<Canvas*> draw_order_;  // screen-level ones, back to front
    std::vector<UiRaycastHit> hits_;
    std::vector<Ref<GameObject>> hovered_;  // innermost first
    std::vector<Ref<GameObject>> was_hovered_;
    Ref<GameObject> press_target_;
    Ref<GameObject> drag_target_;
    Ref<InputField> focused_;
    Vec2 press_screen_{0, 0};
    Vec2 drag_last_screen_{0, 0};
    Vec2 last_screen_{0, 0};
    float drag_threshold_ = 10.0f;
    bool pressing_ = false;
    bool dragging_ = false;
    bool click_allowed_ = false;
    bool hover_without_press_ = false;
};

}  // namespace zg
