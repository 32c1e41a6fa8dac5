/*
 * Publishes this component through a static pointer and hides the cover from a timed sequence that
 * runs on after ShowLoading returns.
 */
#include "framework/CanvasLoading.h"

#include "platform/game_object.h"

CanvasLoading* CanvasLoading::Instance = nullptr;

void CanvasLoading::awake() { Instance = this; }

void CanvasLoading::on_destroy() {
    // A later instance may have taken the pointer already, and it must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void CanvasLoading::ShowLoading(float timeDeActive) {
    if (zg::GameObject* cover = loading.get()) cover->set_active(true);
    start_sequence(IEHide(timeDeActive));
}

zg::Sequence CanvasLoading::IEHide(float seconds) {
    co_await zg::wait_seconds(seconds);
    if (zg::GameObject* cover = loading.get()) cover->set_active(false);
}
