#pragma once
// Base of the home screen's popups. Show scales the panel `main` up from 0.9 over 0.2 s and
// activates the popup; Hide scales it down to 0.9 over 0.1 s and deactivates the popup when
// that ends, so it stays visible and touchable while it closes. Neither stops a running scale
// tween of the panel: a hide's deactivation still lands after a show that follows within 0.1 s.
#include <any>

#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class GameObject;
}

class Popup : public zg::Component {
public:
    static constexpr float kShowFromScale = 0.9f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.1f;

    // The panel the animations scale (a child display object), set by the scene.
    zg::Ref<zg::GameObject> main;

    // `data` is read only by derived popups (a flag, a 32- or 64-bit integer, a unit).
    virtual void Show(const std::any& data = {});
    virtual void Hide();
};
