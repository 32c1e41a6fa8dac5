#include "runner/Run_LevelController.h"

#include <cstddef>
#include <vector>

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_manager.h"
#include "ui/UIController.h"

namespace {
// The first run starts five frames after the scene, once the battle has loaded its level.
constexpr int kFramesBeforeFirstRun = 5;
constexpr float kCameraReturnSeconds = 1.0f;
}  // namespace

void Run_LevelController::awake() {
    if (instance && instance != this) {
        zg::log_warning("a second runner controller was made; the first one stays");
        return;
    }
    instance = this;
    LevelRoad::instance = this;
}

void Run_LevelController::on_destroy() {
    if (instance == this) instance = nullptr;
    if (LevelRoad::instance == this) LevelRoad::instance = nullptr;
}

void Run_LevelController::start() { start_sequence(IEStart()); }

zg::Sequence Run_LevelController::IEStart() {
    for (int i = 0; i < kFramesBeforeFirstRun; ++i) co_await zg::next_frame();
    ReloadRun();
}

void Run_LevelController::ReloadRun() {
    LevelControl* battle = LevelControl::instance;
    if (!battle || battle->InBonusLevel()) return;
    // The run ends with the camera coming back to the board from wherever the last fight left it.
    if (zg::GameObject* cam = battle->camera.get()) {
        zg::TweenManager& tweens = engine().tweens();
        tweens.kill(cam);
        tweens.move(*cam, battle->cam_pos, kCameraReturnSeconds);
        tweens.rotate(*cam, battle->cam_euler, kCameraReturnSeconds);
    }
    // The survivors stand on the free cells in board order and join the saved team, stored
    // before they show. They are not purchases: the spawn counters behind the prices do not move.
    std::vector<zg::GameObject*> free_cells = battle->GetGridAvailable();
    std::vector<NewAlly> survivors;
    for (size_t i = 0; i < free_cells.size() && i < static_cast<size_t>(kStandInSurvivors); ++i)
        survivors.push_back({free_cells[i], evolution::e1, animal_type::human});
    if (!survivors.empty()) battle->SpawnAllies(survivors, {.counted = false});
    if (battle->GetGridAvailable().empty()) battle->deactiveIfAllPositionFilled();
    if (SoundControl* sound = SoundControl::instance()) sound->PlayShot(sound->start_level, 1.0f);
    if (UIController* ui = UIController::instace) ui->ReloadLevel();
}
