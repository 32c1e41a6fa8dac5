/*
 * Swaps the colours of a fence's two faces in an endless timed loop, restarted from the first
 * state whenever Flicker is called.
 */
#include "runner/Run_Fence.h"

#include "platform/scene3d/mesh_renderer.h"

void Run_Fence::Paint() {
    const bool first = _index == 1;
    if (zg::MeshRenderer* r = myRenderer.get()) r->set_color(first ? material1 : material2);
    if (zg::MeshRenderer* r = myRendererOpposite.get()) r->set_color(first ? material2 : material1);
}

void Run_Fence::Flicker() {
    _index = 1;
    Paint();
    // Without this, enabling the fence again could leave two loops swapping against each other.
    stop_sequence(flicker_);
    flicker_ = start_sequence(IEFlicker());
}

zg::Sequence Run_Fence::IEFlicker() {
    for (;;) {
        co_await zg::wait_seconds(time);
        _index = _index == 1 ? 2 : 1;
        Paint();
    }
}
