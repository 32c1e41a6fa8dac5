#include "framework/Utils.h"

#include <vector>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/ui/event_system.h"

namespace Utils {

bool IsPointerOverUIElement(zg::Engine& engine) {
    if (UILayer == -1) UILayer = zg::layers::index("UI");
    // Main thread only; the list keeps its storage between calls.
    static std::vector<zg::UiRaycastHit> hits;
    engine.ui().raycast_all(engine.input().pointer_position(), hits);
    for (const zg::UiRaycastHit& h : hits)
        if (h.object && h.object->layer() == UILayer) return true;
    return false;
}

}  // namespace Utils
