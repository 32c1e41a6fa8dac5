#pragma once
// A bomb of the track: fired by its trigger, it takes about half the squad, the members nearest
// to it first, and disappears 1.5 s later. Immunity does not protect against it.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class ParticleEffect;
}

class Run_Bomb : public zg::Component {
public:
    static constexpr float kTakeDelay = 0.2f;
    static constexpr float kVanishSeconds = 1.5f;

    zg::Ref<zg::ParticleEffect> explode;
    bool half = true;    // without it the bomb takes nobody
    bool lotOf = false;  // on an even count, one member more

    void Explosive();
    void RemoveA();
    // How many members a bomb takes from a squad of n.
    static int32_t TakeCount(int32_t n, bool half, bool lotOf);
};
