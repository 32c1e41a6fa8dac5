#pragma once
// The engine's demo scene, run by `--demo` and by every session started without the game's
// content (as many tests start theirs): real scene objects and controls the automation reaches
// by name, and something for the window to show without the game. A 1080 x 1920 canvas
// with a title, a panel, a start button ("btn_start": each click adds one to the stored counter
// "demo_taps", shows it on the label "lbl_taps" and clicks), a hidden button ("btn_hidden") and a
// locked one ("btn_locked"); and a lit 3D stage seen by the main camera: a ground plane, a box
// spun every frame ("Spinner"), a beacon whose lamp a timed sequence blinks every half second and
// three bobbing shapes. Its state is reported under "demo".
#include "platform/math.h"

namespace zg {

class Engine;
class StateRegistry;

inline constexpr const char* kDemoTapsKey = "demo_taps";
// What tests of the drawn picture look for.
inline constexpr Color kDemoSkyColor{0.53f, 0.75f, 0.92f, 1.0f};
inline constexpr Color kDemoSpinnerColor{0.95f, 0.55f, 0.12f, 1.0f};
inline constexpr Vec3 kDemoSpinnerPosition{0, 1, 6};
inline constexpr Vec3 kDemoCameraPosition{0, 6, -6};
inline constexpr Vec3 kDemoCameraEuler{33, 0, 0};

void register_demo_scene(Engine& engine, StateRegistry& state, int number);

}  // namespace zg
