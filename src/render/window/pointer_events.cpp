/*
 * Reduces mouse buttons and touches to one press, move and release stream in the engine's input.
 * source_ says who owns the finger: a press is queued when it leaves None, and events from the
 * other source are dropped until it returns there. handle() drives this event by event, and
 * cancel() ends a drag from outside.
 */
#include "render/window/pointer_events.h"

namespace zg {

namespace {
// A mouse x of 270 in a 540 wide window becomes 540 on a 1080 pixel screen. A window size of 0
// leaves the coordinate unscaled instead of dividing by it.
Vec2 scaled(float x, float y, Vec2 window_size, Vec2 screen_size) {
    return {window_size.x > 0 ? x * screen_size.x / window_size.x : x,
            window_size.y > 0 ? y * screen_size.y / window_size.y : y};
}
}  // namespace

void PointerEvents::handle(const SDL_Event& e, Vec2 window_size, Vec2 screen_size, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || source_ == Source::Touch) return;
            if (source_ == Source::None) {
                source_ = Source::Mouse;
                input.queue_press(scaled(float(e.button.x), float(e.button.y), window_size, screen_size));
            }
            // A further button pressed during a drag just adds its bit; the press was queued with
            // the first.
            buttons_ |= 1u << (e.button.button & 31);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
            input.queue_move(scaled(float(e.motion.x), float(e.motion.y), window_size, screen_size));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
            buttons_ &= ~(1u << (e.button.button & 31));
            // The finger lifts with the last held button, so releasing one of two keeps the drag
            // going.
            if (buttons_ == 0) {
                input.queue_move(scaled(float(e.button.x), float(e.button.y), window_size, screen_size));
                input.queue_release();
                source_ = Source::None;
            }
            return;
        case SDL_FINGERDOWN:
            if (source_ != Source::None) return;
            source_ = Source::Touch;
            finger_ = e.tfinger.fingerId;
            // Touch positions come normalised to the window.
            input.queue_press({e.tfinger.x * screen_size.x, e.tfinger.y * screen_size.y});
            return;
        case SDL_FINGERMOTION:
            if (source_ != Source::Touch || e.tfinger.fingerId != finger_) return;
            input.queue_move({e.tfinger.x * screen_size.x, e.tfinger.y * screen_size.y});
            return;
        case SDL_FINGERUP:
            if (source_ != Source::Touch || e.tfinger.fingerId != finger_) return;
            // The final position goes in before the release, so the lift happens where the finger
            // left the window.
            input.queue_move({e.tfinger.x * screen_size.x, e.tfinger.y * screen_size.y});
            input.queue_release();
            source_ = Source::None;
            return;
        default: return;
    }
}

void PointerEvents::cancel(Input& input) {
    if (source_ == Source::None) return;
    input.queue_release();
    source_ = Source::None;
    buttons_ = 0;
}

}  // namespace zg
