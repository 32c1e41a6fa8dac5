#pragma once
// The plain starter of the splash scene: it survives the scene change, waits 4 s and loads the
// game scene. It has no duplicate check, so it belongs in the splash scene only; in the game
// scene it would load that scene again after every load.
#include "platform/component.h"
#include "platform/sequence.h"

class InitScene : public zg::Component {
public:
    static constexpr float kWaitSeconds = 4.0f;

    void awake() override;
    void start() override;

private:
    zg::Sequence IEStart();
};
