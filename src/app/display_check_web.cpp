// The page's canvas is the display.
#include "app/display_check.h"

namespace zg {

bool no_display_named() { return false; }

}  // namespace zg
