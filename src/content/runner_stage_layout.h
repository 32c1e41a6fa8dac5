#pragma once
// The runner stage's scene pieces built in code: the runner's screens (play button, joystick
// area, lose panel), the squad with its count badge, and the runner camera on a camera object.
// The tracks themselves are templates and data given to the controller.
namespace zg {
class Engine;
class GameObject;
class Joystick;
}  // namespace zg

class Run_CamController;
class Run_CanvasController;
class Run_Control;

struct RunnerStage {
    Run_CanvasController* canvas = nullptr;
    Run_Control* squad = nullptr;
    Run_CamController* camera = nullptr;
};

// The runner's screen canvas "RunnerCanvas" with btnPlay, btnCanvasJoy (holding the joystick),
// lose (btnRevive, btnPlayAgain, noThank).
Run_CanvasController* build_runner_canvas(zg::Engine& engine);
// The squad "Run_Control": body, contact box, layout, contact rule, shield and count badge.
Run_Control* build_runner_squad(zg::Engine& engine, zg::Joystick* joystick);
// The runner camera's behaviour on `camera` (the scene's main camera), following `squad`.
Run_CamController* add_runner_camera(zg::GameObject& camera, Run_Control& squad);
// All three; the canvas and the squad are runner-only objects of the level controller (its
// `runs`), when there is one.
RunnerStage build_runner_stage(zg::Engine& engine, zg::GameObject& camera);
