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
#include "platform/store/store_transaction.h"
#include "platform/tween/tween_manager.h"
#include "ui/NewLevelPopup.h"
#include "ui/UIController.h"

using zg::GameObject;

bool LevelControl::Merge(Ally& a1, Ally& a2, animal_type animalType) {
    PrefData prefs(engine());
    const int32_t e = evolution_index(a1.evolution);
    const int32_t newLevel = e + 2;
    const bool record = (animalType == animal_type::human && prefs.human_level() < newLevel) ||
                        (animalType == animal_type::animal && prefs.animal_level() < newLevel);

    // The merge is stored first, the record, the army and the new unit's count in one write, and
    // shows only once the store has kept it.
    zg::Ref<GameObject> target = a1.grid;
    Ally* merged = target ? TakeAlly(static_cast<::evolution>(e + 1), animalType) : nullptr;
    current_team next = currentTeam;
    next.remove_by_cell(CellIndex(a1.grid.get()));
    next.remove_by_cell(CellIndex(a2.grid.get()));
    ArmyWrite counted;
    if (merged) {
        merged->grid = target;
        next.positions.push_back({merged->animalType, merged->evolution, CellIndex(target.get())});
        if (merged->animalType != animal_type::animal)
            counted.ranged_counted = 1;
        else
            counted.melee_counted = 1;
    }
    zg::StoreTransaction tx(engine().store());
    if (record && animalType == animal_type::human) prefs.set_human_level(newLevel);
    if (record && animalType == animal_type::animal) prefs.set_animal_level(newLevel);
    SaveData(prefs, next, counted);
    ObjectPool* store = ObjectPool::instance();
    if (!tx.commit()) {
        if (merged && store) store->Return(&merged->game_object());
        UIController::NoticeNotStored();
        return false;
    }

    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->newlevel, 1.0f);
    std::erase(allies, zg::Ref<Ally>(&a1));
    std::erase(allies, zg::Ref<Ally>(&a2));
    if (store) {
        store->Return(&a1.game_object());
        store->Return(&a2.game_object());
    }
    currentTeam = std::move(next);
    if (merged) ShowAlly(*merged, *target, animalType, {.is_merge = true});
    if (record && merged) {
        start_sequence(IEPanCamera(merged, true, newLevel));
        if (UIController* ui = UIController::instace) ui->ShowNewSummonTag();
    }
    UpdatePrice();
    if (tutorial) tutorial->OnMerge();
    return true;
}

bool LevelControl::MoveAllyToNewGrid(GameObject& oldGrid, GameObject& newGrid) {
    const int32_t from = CellIndex(&oldGrid);
    current_team next = currentTeam;
    for (team_position& p : next.positions) {
        if (p.index_pos != from) continue;
        p.index_pos = CellIndex(&newGrid);
        break;
    }
    PrefData prefs(engine());
    prefs.set_current_team(next.to_text());
    if (!prefs.all_stored()) {
        UIController::NoticeNotStored();
        return false;
    }
    currentTeam = std::move(next);
    if (from == 2 && tutorial) tutorial->OnMoveAlly();
    return true;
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
