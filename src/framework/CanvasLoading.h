#pragma once
// A timed loading cover for scene-bound buttons: shows `loading` and hides it after the given
// seconds. Every call runs its own timer, so of overlapping calls the earliest to end hides it.
#include "platform/component.h"
#include "platform/sequence.h"

class CanvasLoading : public zg::Component {
public:
    static CanvasLoading* Instance;

    // Set with the scene.
    zg::Ref<zg::GameObject> loading;

    void awake() override;
    void on_destroy() override;

    void ShowLoading(float timeDeActive);

private:
    zg::Sequence IEHide(float seconds);
};
