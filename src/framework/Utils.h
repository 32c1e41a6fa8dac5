#pragma once
// Interface helpers of the framework: telling touches on on-screen controls from touches on the
// board. (The number format lives in ui/Utils.h, in the same namespace.)
namespace zg {
class Engine;
}

namespace Utils {

// Layer number of on-screen controls ("UI"); -1 until first used.
inline int UILayer = -1;

// True when any on-screen control under the current pointer position is on the "UI" layer.
bool IsPointerOverUIElement(zg::Engine& engine);

}  // namespace Utils
