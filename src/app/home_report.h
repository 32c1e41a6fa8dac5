#pragma once
// What the automation reports of the home screen's meta-game: the calendar bookkeeping, the
// free-spin countdown, the automatic popups waiting or open, and the offline earning.
namespace zg {
class Engine;
class StateRegistry;

// The `home` provider; reports {"loaded": false} while no home controller exists.
void add_home_state(StateRegistry& state, Engine& engine);

}  // namespace zg
