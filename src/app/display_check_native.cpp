#include "app/display_check.h"

#include <cstdlib>

namespace zg {

// With no display named, SDL would probe each of its video drivers in turn, and the Wayland one
// prints its own complaint about XDG_RUNTIME_DIR before giving up; the answer is known already.
// SDL_VIDEODRIVER set by hand (kmsdrm on a console, offscreen in CI) is left to SDL.
bool no_display_named() {
    return !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

}  // namespace zg
