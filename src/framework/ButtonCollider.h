#pragma once
// A 3D scene object that acts as a button: a press on its collider raises onClick, unless the
// press lands on an on-screen control.
#include "platform/component.h"
#include "platform/ui/ui_event.h"

class ButtonCollider : public zg::Component {
public:
    zg::UiEvent<> onClick;

    void update() override;
    // The pointer went down on this object (the update's hit test calls it).
    void OnPress();
};
