#pragma once
// Turns SDL's mouse and touch events into the engine's one finger. A mouse button (any) is the
// finger; a touch is the finger; whichever went down first owns the finger until it lifts, and
// further fingers are ignored. Mouse events that SDL makes up from touches are ignored, so a touch
// never counts twice.
#include <SDL.h>

#include "platform/input.h"
#include "platform/math.h"

namespace zg {

class PointerEvents {
public:
    // `window_size` in window coordinates (those of SDL's mouse events); `screen_size` is the
    // engine's screen in pixels, which the positions are scaled to.
    void handle(const SDL_Event& event, Vec2 window_size, Vec2 screen_size, Input& input);
    // Lifts the finger if it is down (the window lost focus mid-drag).
    void cancel(Input& input);
    bool finger_down() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Touch };
    Source source_ = Source::None;
    uint32_t buttons_ = 0;
    SDL_FingerID finger_ = 0;
};

}  // namespace zg
