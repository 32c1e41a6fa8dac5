#pragma once
// The state providers every run has: "engine" (clocks, frame, objects, seed), "scene" (number and
// name), "input" (pointer and joystick as the game sees them this frame), "device" (local clock,
// network, paused) and "ads" (the rewarded-ads network).
namespace zg {

class Engine;
class StateRegistry;

void add_engine_state(StateRegistry& state, Engine& engine, double frame_time);

}  // namespace zg
