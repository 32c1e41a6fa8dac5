// The board operations of the battle controller: merging two equal allies, moving an ally to
// another cell, and the camera sequence that celebrates a new evolution.
#include <cstdint>
#include <vector>

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "battle/Tutorial.h"
#include "core/pref_data.h"
#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store/store_batch.h"
#include "platform/tween/tween_manager.h"
#include "ui/NewLevelPopup.h"
#include "ui/UIController.h"

using zg::GameObject;

void LevelControl::Merge(Ally& a1, Ally& a2, animal_type animalType) {
    // The record, the two units leaving and the one they make are stored together or not at all.
    zg::StoreBatch batch(engine().store());
    PrefData prefs(engine());
    const int32_t e = evolution_index(a1.evolution);
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->newlevel, 1.0f);
    const int32_t newLevel = e + 2;

    bool record = false;
    if (animalType == animal_type::human && prefs.human_level() < newLevel) {
        prefs.set_human_level(newLevel);
        record = true;
    } else if (animalType == animal_type::animal && prefs.animal_level() < newLevel) {
        prefs.set_animal_level(newLevel);
        record = true;
    }

    zg::Ref<GameObject> target = a1.grid;
    const int32_t a1_cell = CellIndex(a1.grid.get());
    const int32_t a2_cell = CellIndex(a2.grid.get());
    std::erase(allies, zg::Ref<Ally>(&a1));
    std::erase(allies, zg::Ref<Ally>(&a2));
    if (ObjectPool* store = ObjectPool::instance()) {
        store->Return(&a1.game_object());
        store->Return(&a2.game_object());
    }
    currentTeam.remove_by_cell(a1_cell);
    currentTeam.remove_by_cell(a2_cell);
    PrefData(engine()).set_current_team(currentTeam.to_text());

    Ally* merged = target ? SpawnAlly(*target, static_cast<::evolution>(e + 1), animalType, {.is_merge = true})
                          : nullptr;
    if (record && merged) {
        start_sequence(IEPanCamera(merged, true, newLevel));
        if (UIController* ui = UIController::instace) ui->ShowNewSummonTag();
    }
    UpdatePrice();
    if (tutorial) tutorial->OnMerge();
}

void LevelControl::MoveAllyToNewGrid(GameObject& oldGrid, GameObject& newGrid) {
    const int32_t from = CellIndex(&oldGrid);
    for (team_position& p : currentTeam.positions) {
        if (p.index_pos != from) continue;
        p.index_pos = CellIndex(&newGrid);
        break;
    }
    PrefData(engine()).set_current_team(currentTeam.to_text());
    if (from == 2 && tutorial) tutorial->OnMoveAlly();
}

zg::Sequence LevelControl::IEPanCamera(zg::Ref<Ally> ally, bool showNewLevel, int32_t newLevel) {
    if (!ally) co_return;
    in_pan_camera = true;
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->new_ally, 1.0f);
    if (start_ui) start_ui->set_active(false);
    ally->StartSpecialAppear();
    for (const auto& a : allies)
        if (a && a != ally) a->game_object().set_active(false);

    zg::TweenManager& tweens = engine().tweens();
    zg::TweenHandle move;
    if (GameObject* cam = camera.get()) {
        tweens.kill(cam);
        const zg::Vec3 offset = evolution_index(ally->evolution) < 7 ? zg::Vec3(0, 2, 4) : zg::Vec3(0, 3, 4);
        tweens.move(*cam, ally->transform().position() + offset, 2.0f);
    }
    co_await zg::wait_seconds(1.0f);

    if (GameObject* cam = camera.get()) {
        const zg::TweenHandle turn = tweens.rotate(*cam, {0.0f, 180.0f, 0.0f}, 1.0f).handle();
        co_await zg::wait_while([&tweens, turn] { return tweens.is_active(turn); });
    }
    co_await zg::wait_seconds(3.0f);

    if (GameObject* cam = camera.get()) {
        tweens.rotate(*cam, cam_euler, 1.0f);
        move = tweens.move(*cam, cam_pos, 2.0f).handle();
        co_await zg::wait_while([&tweens, move] { return tweens.is_active(move); });
    }

    in_pan_camera = false;
    if (start_ui) start_ui->set_active(true);
    for (const auto& a : allies)
        if (a) a->game_object().set_active(true);
    if (ally) ally->EndSpecialAppear();

    if (showNewLevel) {
        const int32_t kind = ally && ally->animalType == animal_type::human ? 1 : 0;
        if (UIController* ui = UIController::instace)
            if (NewLevelPopup* popup = ui->newLevelPopup.get()) popup->Show(std::vector<int32_t>{kind, newLevel - 1});
    }
}
