#pragma once
// What the runner's recruits, members and enemies share: their animation player.
#include "platform/component.h"
#include "platform/object.h"

class Run_AnimControl;

class Run_Base_Character : public zg::Component {
public:
    zg::Ref<Run_AnimControl> animControl;

    void awake() override;
    // Prepares a character taken from the pool.
    virtual void Init() {}
};
