#pragma once
// A control's rectangle transform, reached from any of its components.
#include "platform/component.h"
#include "platform/ui/rect_transform.h"

namespace RectExtension {
inline zg::RectTransform* rect(const zg::Component& control) { return control.get_component<zg::RectTransform>(); }
}  // namespace RectExtension
