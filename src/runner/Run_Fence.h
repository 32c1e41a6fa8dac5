#pragma once
// A flickering fence placed from the track's data: its two faces swap colours every 0.8 s.
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace zg {
class MeshRenderer;
}

class Run_Fence : public zg::Component {
public:
    zg::Ref<zg::MeshRenderer> myRenderer, myRendererOpposite;
    zg::Color material1{1.0f, 0.25f, 0.2f, 1.0f}, material2{1.0f, 0.85f, 0.2f, 1.0f};
    float time = 0.8f;
    int32_t _index = 1;

    void Flicker();
    void on_enable() override { Flicker(); }

private:
    zg::Sequence IEFlicker();
    void Paint();
    zg::SequenceHandle flicker_;
};
