#pragma once
// The squad's contact rule: a waiting recruit joins, a gate changes the count, a key is picked
// up, the finish ends the run.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "runner/Run_DataMap.h"

class Run_Control;

class Run_CollisionControl : public zg::Component {
public:
    zg::Ref<Run_Control> _runControl;

    // What a gate of `calculator` and operand k does to a squad of n: members to add (> 0) or
    // take (< 0). Immunity spares the squad from losses.
    static int32_t GateChange(Calculator calculator, int32_t k, int32_t n, bool immune);

    void start() override;
    void on_trigger_enter(zg::Collider& other) override;
};
