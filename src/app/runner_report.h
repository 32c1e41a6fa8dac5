#pragma once
// What the automation reports of the runner stage: the `runner` state (the track, its direction,
// the squad, what stands ahead of it, the run's outcome and the runner's screens).
#include "app/reply.h"

namespace zg {
class Engine;
class StateRegistry;

// The `runner` provider; reports {"loaded": false} while no track is built.
void add_runner_state(StateRegistry& state, Engine& engine);

}  // namespace zg
