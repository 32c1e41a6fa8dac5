/*
 * Builds a JSON picture of the battle for the "battle" entry of the state registry, reading the
 * game's objects and changing none of them. The report gathers units from the pools and, in a
 * bonus level, enemies from its board, then adds the cells, the tutorial and the open popups. The
 * cell list is also offered on its own, so the drag command can reply with the same form. Missing
 * objects shorten the report instead of failing it.
 */
#include "app/battle_report.h"

#include <vector>

#include "app/state_registry.h"
#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "battle/Tutorial.h"
#include "core/board_size.h"
#include "core/pref_data.h"
#include "framework/Pool.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/BonusLevelPopup.h"
#include "ui/DailyReward.h"
#include "ui/DeletePopup.h"
#include "ui/DictionaryPopup.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/NewLevelPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"
#include "ui/RatingPopup.h"
#include "ui/SettingPopup.h"
#include "ui/SummonPopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace zg {
namespace {

const char* kind_name(animal_type t) {
    switch (t) {
        case animal_type::animal: return "animal";
        case animal_type::human: return "human";
        case animal_type::humanLaser: return "humanLaser";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind lacks a name.
    return "?";
}

const char* status_name(winstatus s) {
    switch (s) {
        case winstatus::none: return "none";
        case winstatus::win: return "win";
        case winstatus::lose: return "lose";
    }
    return "?";
}

// Every unit object the pools have handed out for this level, the fallen ones included (they
// stay on the board until the next level).
template <class Unit>
void handed_out(const std::vector<Pool*>& pools, std::vector<Unit*>& out) {
    // Appends to out, so several groups of pools can be gathered into one list. Null pools, dead
    // references, inactive objects and objects without the wanted component are passed over.
    for (const Pool* p : pools) {
        if (!p) continue;
        for (const Ref<GameObject>& o : p->actives)
            if (GameObject* g = o.get(); g && g->active_in_hierarchy())
                if (Unit* u = g->get_component<Unit>()) out.push_back(u);
    }
}

// Shared by allies and enemies, so it holds just what BattleUnit knows; the ally's cell is added
// by the caller. A fallen unit is reported too, told apart by its dead flag.
Reply unit_report(const BattleUnit& u) {
    Reply r{{"kind", kind_name(u.animalType)},
            {"evolution", evolution_index(u.evolution)},
            {"hp", u.hp},
            {"curhp", u.curhp},
            {"dead", u.dead},
            {"fighting", u.start_attack}};
    const Vec3 p = u.transform().position();
    r["x"] = p.x;
    r["z"] = p.z;
    return r;
}

Reply popups_report() {
    Reply open = Reply::array();
    UIController* ui = UIController::instace;
    if (!ui) return open;
    // A popup counts as open when it and all its parents are active. A reference that is null is
    // treated as closed.
    const auto add = [&open](const char* name, const Component* c) {
        if (c && c->game_object().active_in_hierarchy()) open.push_back(name);
    };
    add("WinPopup", ui->winPopup.get());
    add("NewLevelPopup", ui->newLevelPopup.get());
    add("LuckyBoxPopup", ui->luckyBoxPopup.get());
    add("DeletePopup", ui->deletePopup.get());
    add("RatingPopup", ui->ratingPopup.get());
    add("OfflineEarningPopup", ui->offlineEarningPopup.get());
    add("DailyRewardPopup", ui->dailyRewardPopup.get());
    add("Only1TimePopup", ui->only1TimePopup.get());
    add("LuckyWheelPopup", ui->luckyWheelPopup.get());
    add("GiftPopup", ui->giftPopup.get());
    add("SummonPopup", ui->summonPopup.get());
    add("DictionaryPopup", ui->dictionaryPopup.get());
    add("SettingPopup", ui->settingPopup.get());
    add("BonusLevelPopup", ui->bonusLevelPopup.get());
    return open;
}

Reply battle_report(Engine& engine) {
    LevelControl* b = LevelControl::instance;
    // Without a LevelControl this is the whole report, so a reader has to check "loaded" before
    // using other fields.
    if (!b) return Reply{{"loaded", false}};
    PrefData pref(engine);
    // cur_level counts from 1 and level_index from 0: level 1 gives index 0. While cur_level is 0,
    // loaded is false and the index is -1. The value of "fighting" is a placeholder, replaced once
    // the allies have been read.
    Reply r{{"loaded", b->cur_level > 0},
            {"level_index", b->cur_level - 1},
            {"level", b->cur_level},
            {"winstatus", status_name(b->winstatus)},
            {"fighting", false},
            {"coin", b->coin},
            {"price_animal", b->price_animal},
            {"price_human", b->price_human},
            {"long_coin", pref.long_coin()},
            {"gem", pref.gem()},
            {"key_count", pref.key_count()}};

    std::vector<Ally*> allies;
    handed_out(b->ally_animals_pool, allies);
    handed_out(b->ally_humans_pool, allies);
    Reply ally_list = Reply::array();
    bool fighting = false;
    for (Ally* a : allies) {
        Reply u = unit_report(*a);
        // The cell comes from the ally's grid object and is passed on as CellIndex gives it,
        // without the validity test that the cell list makes.
        u["cell"] = b->CellIndex(a->grid.get());
        fighting = fighting || a->start_attack;
        ally_list.push_back(std::move(u));
    }
    std::vector<Enemy*> enemies;
    handed_out(b->enemy_animals_pool, enemies);
    handed_out(b->enemy_humans_pool, enemies);
    Reply enemy_list = Reply::array();
    // A bonus level's enemies stand on its board rather than coming from the pools.
    const LevelBonus* bonus = LevelBonus::instance.get();
    // Direct children of the bonus board are searched. active_self looks at the enemy's own
    // switch, whatever the state of its parents, unlike the test used for pooled units.
    if (bonus)
        for (size_t i = 0; i < bonus->game_object().child_count(); ++i)
            if (Enemy* e = bonus->game_object().child(i)->get_component<Enemy>(); e && e->game_object().active_self())
                enemies.push_back(e);
    for (Enemy* e : enemies) enemy_list.push_back(unit_report(*e));

    // Units may keep their attack flag after the battle is decided, so the flag counts only while
    // there is no winner or loser.
    r["fighting"] = fighting && b->winstatus == winstatus::none;
    // These counts come from the battle's own lists, not from the arrays below. With three allies
    // handed out and one of them dropped from the battle's list, allies_alive is 2 while "allies"
    // still has three entries.
    r["allies_alive"] = b->allies.size();
    r["enemies_alive"] = b->enemies.size();
    r["cells"] = board_cells_report(*b);
    r["allies"] = std::move(ally_list);
    r["enemies"] = std::move(enemy_list);
    // The key is left out altogether when there is no tutorial object.
    if (Tutorial* t = b->tutorial.get())
        r["tutorial"] = Reply{{"complete", t->CompleteTutorial()},
                              {"in_tutorial", t->in_tutorial},
                              {"fade_button", shown(t->fade_button)},
                              {"arrow_move_animal", shown(t->arrow_move_animal)},
                              {"arrow_merge", shown(t->arrow_merge)}};
    r["btn_start"] = shown(b->btn_start);
    r["popups"] = popups_report();
    // The other keys exist only while a bonus level is there, so "playing" has to be read first.
    r["bonus"] = bonus ? Reply{{"playing", true},
                               {"merged", bonus->Merged()},
                               {"row", bonus->allies.size()},
                               {"linked", bonus->line_allies.size()}}
                       : Reply{{"playing", false}};
    return r;
}

}  // namespace

Reply board_cells_report(const LevelControl& battle) {
    Reply cells = Reply::array();
    // The array is filled to its full length first, so that position equals cell number and an
    // empty cell reads as null. Callers index it directly by cell.
    for (int32_t k = 0; k < kBoardCellCount; ++k) cells.push_back(nullptr);
    for (const Ref<Ally>& ref : battle.allies) {
        const Ally* a = ref.get();
        if (!a) continue;
        const int32_t k = battle.CellIndex(a->grid.get());
        // An ally whose grid is not a board cell is left out, as its index would fall outside the
        // array. If two allies share a cell, the later one in the list is shown.
        if (is_valid_cell(k))
            cells[k] = Reply{{"kind", kind_name(a->animalType)}, {"evolution", evolution_index(a->evolution)}};
    }
    return cells;
}

void add_battle_state(StateRegistry& state, Engine& engine) {
    // Each call builds a new report, so it shows the battle at that moment. The engine is held by
    // reference and must outlive the registry's use of this entry.
    state.add("battle", [&engine] { return battle_report(engine); });
}

}  // namespace zg
