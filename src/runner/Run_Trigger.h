#pragma once
// A trigger volume of the track that runs its actions when a volume of the given tag enters it.
#include <string>

#include "platform/component.h"
#include "runner/Run_Action.h"

class Run_Trigger : public zg::Component {
public:
    std::string tagCompare = "Player";
    Run_ActionList onTrigger;
    void on_trigger_enter(zg::Collider& other) override;
};
