#pragma once
// An obstacle of the track: every member that touches it dies, unless the obstacle is harmless
// or the squad is immune. It stays and can kill again.
#include "platform/component.h"

class Run_Obstacle : public zg::Component {
public:
    bool isCollision = false;  // harmless
    void on_trigger_enter(zg::Collider& other) override;
};
