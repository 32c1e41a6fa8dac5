#pragma once
// A small stand-in scene until the game's own scenes exist, so the automation reaches real
// scene objects and controls by name: a 1080 x 1920 canvas with a panel, a title, a start button
// ("btn_start": each click adds one to the stored counter "demo_taps" and shows it on the label
// "lbl_taps"), a hidden button ("btn_hidden") and a locked one ("btn_locked"); and a few 3D
// objects: a spinner turned every frame and a beacon that a timed sequence blinks every half
// second. Its state is reported under "demo". Delete this pair of files when the game arrives.
namespace zg {

class Engine;
class StateRegistry;

inline constexpr const char* kDemoTapsKey = "demo_taps";

void register_demo_scene(Engine& engine, StateRegistry& state, int number);

}  // namespace zg
