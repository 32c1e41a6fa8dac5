// The board operations of the battle controller: merging two equal allies, moving an ally to
// another cell, and the camera sequence that celebrates a new evolution.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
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

namespace {
// Where on the new unit the camera aims: about the middle of a figure.
constexpr float kShowcaseAimHeight = 0.8f;
// The way to the unit and the way back take 2 s each, with 3 s facing it between: the NEW UNIT
// popup opens 7 s after the merge.
constexpr float kShowcaseSwingSeconds = 2.0f;
constexpr float kShowcaseHoldSeconds = 3.0f;

// One swing of the showcase camera round `centre`: from `from` to `to`, easing the horizontal
// angle, distance and height around the centre, and looking at the centre all the way. With an
// `end` rotation the look turns into it towards the end, so the swing lands exactly on it.
struct ShowcaseLeg {
    zg::Vec3 from;
    zg::Quat from_rotation;
    zg::Vec3 to;
    std::optional<zg::Quat> end;
    zg::Vec3 centre;

    void pose(GameObject& cam, float t) const {
        const float s = std::clamp(t, 0.0f, 1.0f);
        const float e = s * s * (3.0f - 2.0f * s);
        const zg::Vec3 a = from - centre, b = to - centre;
        const float ta = std::atan2(a.x, a.z);
        float turn = std::atan2(b.x, b.z) - ta;
        constexpr float kPi = 3.14159265f;
        while (turn > kPi) turn -= 2 * kPi;
        while (turn < -kPi) turn += 2 * kPi;
        const float ra = std::hypot(a.x, a.z), rb = std::hypot(b.x, b.z);
        const float angle = ta + turn * e, radius = ra + (rb - ra) * e, height = a.y + (b.y - a.y) * e;
        const zg::Vec3 at = s >= 1.0f ? to
                                      : centre + zg::Vec3(radius * std::sin(angle), height, radius * std::cos(angle));
        cam.transform().set_position(at);
        const zg::Vec3 look = centre - at;
        zg::Quat facing = glm::length(look) > 1e-4f ? zg::math::look_rotation(glm::normalize(look)) : from_rotation;
        // The first frames blend from where the camera was looking, so it does not snap.
        const float settle = std::min(s * 4.0f, 1.0f);
        facing = glm::slerp(from_rotation, facing, settle);
        if (end) facing = glm::slerp(facing, *end, e * e);
        cam.transform().set_rotation(s >= 1.0f && end ? *end : facing);
    }
};
}  // namespace

zg::Sequence LevelControl::IEPanCamera(zg::Ref<Ally> ally, bool showNewLevel, int32_t newLevel) {
    if (!ally) co_return;
    in_pan_camera = true;
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->new_ally, 1.0f);
    if (start_ui) start_ui->set_active(false);
    ally->StartSpecialAppear();
    for (const auto& a : allies)
        if (a && a != ally) a->game_object().set_active(false);

    // The camera swings round the new unit to face it, looking at it all the way (so no frame
    // shows only the empty field beyond it), holds, then swings back to the board's pose.
    zg::TweenManager& tweens = engine().tweens();
    if (GameObject* cam = camera.get()) {
        tweens.kill(cam);
        const zg::Vec3 offset = evolution_index(ally->evolution) < 7 ? zg::Vec3(0, 2, 4) : zg::Vec3(0, 3, 4);
        const zg::Vec3 centre = ally->transform().position() + zg::Vec3(0, kShowcaseAimHeight, 0);
        const ShowcaseLeg out{cam->transform().position(), cam->transform().rotation(),
                              ally->transform().position() + offset, std::nullopt, centre};
        for (float t = 0; t < kShowcaseSwingSeconds;) {
            co_await zg::next_frame();
            t += engine().time().delta_time;
            if (GameObject* c = camera.get()) out.pose(*c, t / kShowcaseSwingSeconds);
        }
    }
    co_await zg::wait_seconds(kShowcaseHoldSeconds);

    if (GameObject* cam = camera.get()) {
        const zg::Vec3 centre = (ally ? ally->transform().position() : cam_pos) + zg::Vec3(0, kShowcaseAimHeight, 0);
        const ShowcaseLeg back{cam->transform().position(), cam->transform().rotation(), cam_pos,
                               zg::math::euler(cam_euler), centre};
        for (float t = 0; t < kShowcaseSwingSeconds;) {
            co_await zg::next_frame();
            t += engine().time().delta_time;
            if (GameObject* c = camera.get()) back.pose(*c, t / kShowcaseSwingSeconds);
        }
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
