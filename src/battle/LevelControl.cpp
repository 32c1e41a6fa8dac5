/*
 * Builds a level from stored progress, keeps the armies' lists during the fight and leads its end
 * to the result popup. IEStart makes the pools and a frame later calls LoadLevel, which clears the
 * board and fills it with a bonus board, or with the saved team and the level's enemies. Removing
 * the last unit of a side sets winstatus and starts the win or lose sequence. Two records of the
 * player's army have to be kept apart: allies lists the units in play, while currentTeam mirrors
 * the stored team by cell index.
 */
#include "battle/LevelControl.h"
// The level's lifecycle: pools, loading, the two armies, the end of the fight and its result
// sequences. The board operations are in LevelControl_board.cpp, buying in LevelControl_buy.cpp.
#include <algorithm>
#include <string>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/GridSelection.h"
#include "battle/Level.h"
#include "battle/LevelBonus.h"
#include "battle/MapProgress.h"
#include "battle/Tutorial.h"
#include "battle/UnitTemplates.h"
#include "core/pref_data.h"
#include "core/saturating.h"
#include "core/saved_team.h"
#include "framework/ObjectPool.h"
#include "framework/Pool.h"
#include "framework/SoundControl.h"
#include "framework/ref_helpers.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/scene3d/camera.h"
#include "platform/store/store_transaction.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

using zg::GameObject;

namespace {

// Shows the first child of `parent` and hides the others; shows them all with `all`.
void show_children(GameObject* parent, bool all) {
    if (!parent) return;
    for (size_t i = 0; i < parent->child_count(); ++i) parent->child(i)->set_active(all || i == 0);
}

// Null stands both for an evolution past the end of the list and for an entry that had no
// template; callers treat the two alike.
Pool* pool_at(const std::vector<Pool*>& pools, ::evolution e) {
    const auto i = static_cast<size_t>(evolution_index(e));
    return i < pools.size() ? pools[i] : nullptr;
}

// Lucky box first when three keys are held: the result waits until the box is closed.
bool lucky_box_open() {
    // A missing UI or box counts as closed, so a result sequence waiting on this goes on instead
    // of hanging.
    UIController* ui = UIController::instace;
    LuckyBoxPopup* box = ui ? ui->luckyBoxPopup.get() : nullptr;
    return box && box->game_object().active_in_hierarchy();
}

void show_result(bool won) {
    if (UIController* ui = UIController::instace)
        if (WinPopup* popup = ui->winPopup.get()) popup->Show(won);
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(won ? s->win : s->lose, 1.0f);
}

}  // namespace

void LevelControl::awake() {
    instance = this;
    BattleLink::instance = this;
    levelCount = level_data.level_count();
    PrefData::set_level_count(levelCount);
}

void LevelControl::start() { start_sequence(IEStart()); }

void LevelControl::on_destroy() {
    // A controller that another has already replaced must not clear the newer one's instance or
    // level count.
    if (instance == this) {
        instance = nullptr;
        PrefData::set_level_count(0);
    }
    if (BattleLink::instance == this) BattleLink::instance = nullptr;
}

zg::Sequence LevelControl::IEStart() {
    instance = this;
    BattleLink::instance = this;
    levelCount = level_data.level_count();
    PrefData::set_level_count(levelCount);
    if (!grid) grid = engine().find_component<GridSelection>();
    if (zg::Camera* cam = zg::Camera::main(engine())) {
        camera = &cam->game_object();
        cam_pos = camera->transform().position();
        cam_euler = camera->transform().euler_angles();
    } else {
        zg::log_warning("LevelControl: no main camera; the camera stays where it is");
    }

    if (ObjectPool* store = ObjectPool::instance()) {
        const auto make_pools = [store](const std::vector<const zg::Prefab*>& templates, std::vector<Pool*>& out) {
            out.clear();
            // A missing template still adds a null entry, so the later pools keep the index of
            // their evolution. The lists hold plain pointers into the store, so its pools have to
            // stay at their addresses.
            for (const zg::Prefab* t : templates)
                out.push_back(t ? &store->TryAddPoolByScript(Pool(t->name(), t, 0)) : nullptr);
        };
        make_pools(enemy_animal_evolutions, enemy_animals_pool);
        make_pools(enemy_human_evolutions, enemy_humans_pool);
        make_pools(animal_evolutions, ally_animals_pool);
        make_pools(human_evolutions, ally_humans_pool);
    } else {
        zg::log_error("LevelControl: no object pool in the scene; no unit can be placed");
    }

    // The load comes last because it takes units from the pools and cells from the grid set up
    // above.
    co_await zg::next_frame();
    LoadLevel(PrefData(engine()).level_unlock());
}

void LevelControl::update() {
    life_time += engine().time().delta_time;
    // Levels 1 and 2 hold the start button back for 2 s, later ones for 0.5 s. From then on it
    // follows the tutorial's state every frame, and with no tutorial object it stays hidden.
    const float shown_after = cur_level > 2 ? 0.5f : 2.0f;
    if (life_time > shown_after) set_active(btn_start, tutorial && tutorial->CompleteTutorial());
    // Repeated every frame, so a buy control that other code switches on does not stay up during a
    // bonus board.
    if (InBonusLevel()) {
        for (auto* b : {&buy_human, &notbuy_human, &buy_animal, &notbuy_animal, &buy_human2, &buy_animal2,
                        &txt_all_positio_filled})
            set_active(*b, false);
    }
}

void LevelControl::ClearLevel() {
    if (ObjectPool* store = ObjectPool::instance()) store->ReturnAllPool();
    // The lists are emptied along with the return to the pools, since the next load may take the
    // same objects out again as other units. currentTeam is not touched here.
    enemies.clear();
    allies.clear();
    allies_dead.clear();
    Ally::current.reset();
    set_active(start_ui, true);
    set_active(btn_add_ally_in_battle, false);
    if (grid) grid->ReloadLevel();
    if (gold_level_bonus) gold_level_bonus->stop();
}

void LevelControl::LoadLevel(int32_t level) {
    // A stored index beyond the level list (an older build with more levels, a damaged store)
    // plays the nearest level that exists instead of reading past the list.
    if (levelCount > 0 && (level < 0 || level >= levelCount)) {
        zg::log_warning("LevelControl: level index " + std::to_string(level) + " is not in the level list");
        // With 40 levels, a stored index of 45 plays index 39. An empty level list skips the
        // clamp, whose upper bound would be -1, and later skips the enemies as well.
        level = std::clamp(level, 0, levelCount - 1);
    }
    PrefData prefs(engine());
    ClearLevel();
    coin = 0;
    unstored_coin_before = unstored_coin;
    start_at = static_cast<int32_t>(engine().time().game_time);

    // The hot offer reads how the previous fight ended, before winstatus is reset below.
    if (level >= 7 && winstatus != ::winstatus::lose) {
        set_active(notbuy_animal_hotx4, false);
        // range leaves out its upper bound, as the pick from level_bonus below relies on, so r is
        // 0, 1 or 2 and the control shows in two cases out of three.
        const int r = engine().random().range(0, 3);
        set_active(notbuy_animal_hotx3, r <= 1);
    } else {
        set_active(notbuy_animal_hotx4, true);
    }

    // `level` counts from 0 and cur_level from 1; the level list is indexed with the first and the
    // player sees the second.
    cur_level = level + 1;
    // At level 13 the first three entries are on; at level 20 the remainder is 0 and none is.
    for (size_t i = 0; i < level_checks.size(); ++i)
        set_active(level_checks[i], static_cast<int32_t>(i) < cur_level % 10);

    if (GameObject* progress = new_map_progress.get()) {
        progress->set_active(cur_level > 2);
        // Child 0 is left as it is; the others are hidden from level 33 on.
        for (size_t i = 1; i < progress->child_count(); ++i) progress->child(i)->set_active(cur_level <= 32);
        if (MapProgress* map = progress->get_component<MapProgress>()) map->Show(cur_level);
    }

    // Three levels share a map: indexes 0 to 2 show map 0, 3 to 5 map 1, and 30 upwards map 10. It
    // has to come before the enemies are placed, because it also refills the slots that Spawn
    // takes.
    if (levelobj) levelobj->Reload(std::clamp(level / 3, 0, 10));
    // RemoveAlly and RemoveEnemy end a fight only while this is none, so the reset arms them for
    // the new level.
    winstatus = ::winstatus::none;

    if (go_level_bonus) {
        // Used up here, so the next load is a normal level again.
        go_level_bonus = false;
        set_active(btn_summon, false);
        set_play_bonus_level_count(count_up(play_bonus_level_count()));
        if (txt_level) txt_level->set_text("BONUS LEVEL");
        // Hiding them all first makes the chosen board pass through on_enable even if it was the
        // last one shown, which is what restarts its row and enemies.
        for (const auto& d : level_bonus) set_active(d, false);
        if (!level_bonus.empty())
            set_active(
                level_bonus[static_cast<size_t>(engine().random().range(0, static_cast<int>(level_bonus.size())))],
                true);
    } else {
        // No bonus board stays live under a normal level.
        for (const auto& d : level_bonus) set_active(d, false);
        if (txt_level) txt_level->set_text("LEVEL " + std::to_string(cur_level));
        SavedTeamLoad saved = load_saved_team(prefs);
        if (!saved.team) {
            currentTeam = current_team();
            if (GameObject* first = Cell(2)) SpawnAlly(*first, ::evolution::e1, animal_type::animal);
            // A new player sees only the buy bar. A player with coins whose army could not be
            // read starts again from the free unit, with the buttons and prices of the level.
            const bool new_player = prefs.long_coin() == 0;
            show_children(start_ui.get(), !new_player);
            if (!new_player) UpdatePrice();
        } else {
            currentTeam = std::move(*saved.team);
            // A copy: SpawnAlly never changes the team here, but the list is read while placing.
            const std::vector<team_position> entries = currentTeam.positions;
            // An entry whose cell does not exist is skipped on the board but stays in currentTeam.
            // add_to_cached is off because these units are already in the team and would be listed
            // twice.
            for (const team_position& p : entries)
                if (GameObject* cell = Cell(p.index_pos))
                    SpawnAlly(*cell, p.evolution, p.type, {.add_to_cached = false});
            const bool bare = entries.size() == 1 && entries[0].evolution == ::evolution::e1 && prefs.long_coin() == 0;
            // The panels a new player's first screen leaves out come back once the player has
            // more than the free unit.
            show_children(start_ui.get(), !bare);
            if (!bare) UpdatePrice();
        }

        if (levelCount > 0) {
            for (const enemy_data& e : level_data.levels[static_cast<size_t>(level)].enemies) {
                Pool* pool = nullptr;
                if (e.animal_type == animal_type::animal)
                    pool = pool_at(enemy_animals_pool, e.evolution);
                else if (e.animal_type == animal_type::human)
                    pool = pool_at(enemy_humans_pool, e.evolution);
                else
                    continue;  // the laser kind fields no enemy
                if (!pool || !levelobj) {
                    zg::log_error("LevelControl: no enemy template for evolution " +
                                  std::to_string(evolution_number(e.evolution)));
                    continue;
                }
                // Each call takes the next slot, so the order of the level's enemy list decides
                // where they stand.
                GameObject* o = levelobj->Spawn(*pool);
                Enemy* enemy = o ? o->get_component<Enemy>() : nullptr;
                if (!enemy) continue;
                enemy->SetData(animal_level_data.getData(e.animal_type, e.evolution));
                AddEnemy(*enemy);
            }
        }
    }

    if (tutorial) {
        tutorial->SetBtns(buy_human.get(), notbuy_human.get(), buy_animal.get(), notbuy_animal.get());
        tutorial->LoadLevel(level);
    }
    if (currentTeam.positions.size() >= 15) deactiveIfAllPositionFilled();
}

void LevelControl::GoBonusLevel() {
    // Set before the call because LoadLevel reads and clears it. The level number and map still
    // come from the stored index.
    go_level_bonus = true;
    LoadLevel(PrefData(engine()).level_unlock());
}

// The one-unit case of SpawnAllies; nullptr means there was no template for the unit or the army
// could not be stored.
Ally* LevelControl::SpawnAlly(GameObject& cell, ::evolution evolution, animal_type animalType, SpawnOptions options) {
    const std::vector<Ally*> placed = SpawnAllies({{&cell, evolution, animalType}}, options);
    return placed.empty() ? nullptr : placed.front();
}

// Works in three steps: take the units from their pools, store the grown army, then show them. A
// unit without a cell or template is left out and the others go on. `also` adds the caller's own
// writes to the same transaction, and it runs only when add_to_cached is set.
std::vector<Ally*> LevelControl::SpawnAllies(const std::vector<NewAlly>& units, SpawnOptions options,
                                             const std::function<void(PrefData&)>& also) {
    std::vector<Ally*> taken;
    std::vector<animal_type> asked;  // the kind each was asked as, which picks its stats
    for (const NewAlly& u : units) {
        if (!u.cell) continue;
        if (Ally* ally = TakeAlly(u.evolution, u.type)) {
            // The cell is set before the unit is shown because the stored entry below is built
            // from it.
            ally->grid = u.cell;
            taken.push_back(ally);
            // Kept in step with taken. TakeAlly draws every kind but animal from ally_humans_pool,
            // so the object alone need not tell which kind was asked for.
            asked.push_back(u.type);
        }
    }
    if (taken.empty()) return taken;
    if (options.add_to_cached) {
        // The army is stored first; only what the store kept comes on the board.
        current_team next = currentTeam;
        ArmyWrite change{.coins = options.coins, .gems = options.gems};
        for (const Ally* a : taken) {
            next.positions.push_back({a->animalType, a->evolution, CellIndex(a->grid.get())});
            if (!options.counted) continue;
            // Everything that is not an animal counts as ranged, the laser kind included.
            if (a->animalType != animal_type::animal)
                ++change.ranged_counted;
            else
                ++change.melee_counted;
        }
        PrefData prefs(engine());
        // The team, the price, the counters and the writes of `also` share one transaction, so
        // coins are not spent for a unit that was not kept.
        zg::StoreTransaction tx(engine().store());
        SaveData(prefs, next, change);
        if (also) also(prefs);
        if (!tx.commit()) {
            ObjectPool* store = ObjectPool::instance();
            // The units were taken but not yet shown, so handing them back undoes the whole call;
            // currentTeam still holds the old army. The store exists here, since TakeAlly yields
            // no unit without one.
            for (Ally* a : taken) store->Return(&a->game_object());
            UIController::NoticeNotStored();
            return {};
        }
        currentTeam = std::move(next);
    }
    for (size_t i = 0; i < taken.size(); ++i) ShowAlly(*taken[i], *taken[i]->grid, asked[i], options);
    return taken;
}

// Takes a unit out of its pool without activating it or listing it, which lets SpawnAllies still
// give it back. ShowAlly does the rest.
Ally* LevelControl::TakeAlly(::evolution evolution, animal_type animalType) {
    Pool* pool = pool_at(animalType == animal_type::animal ? ally_animals_pool : ally_humans_pool, evolution);
    ObjectPool* store = ObjectPool::instance();
    if (!pool || !store) {
        zg::log_error("LevelControl: no ally template for evolution " + std::to_string(evolution_number(evolution)));
        return nullptr;
    }
    GameObject* o = store->Get(*pool);
    Ally* ally = o ? o->get_component<Ally>() : nullptr;
    if (!ally) {
        zg::log_error("LevelControl: the ally template " + pool->name + " has no Ally");
        // An object without the component goes back, or it would stay out of its pool with nothing
        // referring to it.
        if (o) store->Return(o);
        return nullptr;
    }
    return ally;
}

void LevelControl::ShowAlly(Ally& ally, GameObject& cell, animal_type animalType, SpawnOptions options) {
    GameObject& o = ally.game_object();
    o.set_active(true);
    o.transform().set_position(cell.transform().position());
    o.transform().set_euler_angles({0.0f, 0.0f, 0.0f});
    // Both flags are needed for a purchase: a unit restored from the saved team has add_to_cached
    // off and so does not count as bought.
    ally.SetData(animal_level_data.getData(animalType, ally.evolution),
                 {.is_merge = options.is_merge, .from_btn_buy = options.add_to_cached && options.counted});
    AddAlly(ally);
    // Assigned after SetData, so the unit ends on this cell whatever that call does to the field.
    ally.grid = &cell;
    if (options.start_attack) ally.StartAttack();
}

// Changes only the team in memory; the caller has to store it. A unit without a cell is entered
// with index -1.
void LevelControl::AddTeam(Ally& ally) {
    currentTeam.positions.push_back({ally.animalType, ally.evolution, CellIndex(ally.grid.get())});
}

// Enters units that already exist, with their cells set, into the army. On false neither
// currentTeam nor the ally list has changed, so the caller still has to deal with the units
// themselves.
bool LevelControl::AddTeamUnits(const std::vector<Ally*>& units) {
    current_team next = currentTeam;
    for (const Ally* a : units)
        if (a) next.positions.push_back({a->animalType, a->evolution, CellIndex(a->grid.get())});
    {
        PrefData prefs(engine());
        zg::StoreTransaction tx(engine().store());
        SaveData(prefs, next);
        if (!tx.commit()) {
            UIController::NoticeNotStored();
            return false;
        }
    }
    currentTeam = std::move(next);
    for (Ally* a : units) {
        if (!a) continue;
        zg::GameObject* cell = a->grid.get();
        a->SetData(animal_level_data.getData(a->animalType, a->evolution), {.is_merge = false, .from_btn_buy = true});
        AddAlly(*a);
        a->grid = cell;
    }
    if (GetGridAvailable().empty()) deactiveIfAllPositionFilled();
    return true;
}

// Writes the team it is given, not currentTeam, so callers can try a new army and keep the old one
// if the store refuses it. Coins and gems are prices: 500 coins and a change of 120 leave 380.
// Fields at 0 are not written.
void LevelControl::SaveData(PrefData& prefs, const current_team& team, const ArmyWrite& change) const {
    if (change.coins != 0) prefs.set_long_coin(prefs.long_coin() - change.coins);
    if (change.gems != 0) prefs.set_gem(prefs.gem() - change.gems);
    prefs.set_current_team(team.to_text());
    if (change.ranged_counted != 0)
        prefs.set_human_spawn_count(saturating_add(prefs.human_spawn_count(), change.ranged_counted));
    if (change.melee_counted != 0)
        prefs.set_animal_spawn_count(saturating_add(prefs.animal_spawn_count(), change.melee_counted));
}

// Cells do not record who stands on them: a cell is taken when some listed ally points at it, so a
// fallen ally's cell is free once it leaves the list. The result keeps cell order. Without a grid
// it is empty, which AddTeamUnits reads as a full board.
std::vector<GameObject*> LevelControl::GetGridAvailable() const {
    std::vector<GameObject*> free;
    if (!grid) return free;
    for (const auto& cell : grid->grids) {
        GameObject* c = cell.get();
        if (!c) continue;
        const bool taken = std::any_of(allies.begin(), allies.end(),
                                       [c](const zg::Ref<Ally>& a) { return a && a->grid.get() == c; });
        if (!taken) free.push_back(c);
    }
    return free;
}

// A unit lists itself when its data is set; a second call for the same unit changes nothing.
void LevelControl::AddAlly(Ally& ally) {
    if (std::find(allies.begin(), allies.end(), zg::Ref<Ally>(&ally)) == allies.end()) allies.emplace_back(&ally);
}

void LevelControl::AddEnemy(Enemy& enemy) {
    if (std::find(enemies.begin(), enemies.end(), zg::Ref<Enemy>(&enemy)) == enemies.end())
        enemies.emplace_back(&enemy);
}

// Takes a unit out of the army for good: off the stored team, off the board and back to its pool.
// It does not check for an empty side, so removing the last unit this way does not lose the level.
void LevelControl::RemoveAlly(Ally& a1) {
    current_team next = currentTeam;
    // The entry is found by cell, not by unit, so the unit's grid has to be current when this is
    // called.
    next.remove_by_cell(CellIndex(a1.grid.get()));
    PrefData prefs(engine());
    prefs.set_current_team(next.to_text());
    // A refused write leaves the unit on the board and in currentTeam, in line with what is
    // stored.
    if (!prefs.all_stored()) {
        UIController::NoticeNotStored();
        return;
    }
    currentTeam = std::move(next);
    std::erase(allies, zg::Ref<Ally>(&a1));
    if (ObjectPool* store = ObjectPool::instance()) store->Return(&a1.game_object());
    UpdateButtonBuy();
}

// The removal used during a fight. It leaves currentTeam alone, so a fallen unit is back when the
// level is next loaded.
void LevelControl::RemoveAlly(Ally& ally, bool isDead) {
    std::erase(allies, zg::Ref<Ally>(&ally));
    if (winstatus == ::winstatus::none && allies.empty()) {
        winstatus = ::winstatus::lose;
        set_active(btn_add_ally_in_battle, false);
        end_enemy_hp = 0;
        for (const auto& e : enemies) {
            if (!e) continue;
            e->Victory();
            // Sums what the living enemies have left: two with 120 and 80 points give 200.
            if (!e->dead) end_enemy_hp += e->curhp;
        }
        if (InBonusLevel() && gold_level_bonus) gold_level_bonus->play();
        start_sequence(IEShowLose());
    }
    if (isDead) allies_dead.emplace_back(&ally);
}

void LevelControl::RemoveEnemy(Enemy& enemy, bool) {
    std::erase(enemies, zg::Ref<Enemy>(&enemy));
    // Whichever side is emptied first decides. If the last ally and the last enemy fall in one
    // frame, the second removal finds winstatus already set and changes nothing.
    if (winstatus != ::winstatus::none || !enemies.empty()) return;
    winstatus = ::winstatus::win;
    set_active(btn_add_ally_in_battle, false);
    // A copy: a unit's victory may touch the list.
    const std::vector<zg::Ref<Ally>> standing = allies;
    for (const auto& a : standing)
        if (a) a->Victory();
    if (InBonusLevel() && gold_level_bonus) gold_level_bonus->play();
    start_sequence(IEPlayWinParticles());
    start_sequence(IEShowWin());
}

zg::Sequence LevelControl::IEPlayWinParticles() {
    // Runs beside IEShowWin, so the particles start before the lucky box at 1 s or the popup at
    // 2.5 s.
    co_await zg::wait_seconds(0.5f);
    if (win_par) win_par->play();
}

zg::Sequence LevelControl::IEShowWin() {
    // With three keys the box opens after 1 s and the result follows when it closes; otherwise the
    // result comes after 2.5 s.
    if (PrefData(engine()).key_count() == 3) {
        co_await zg::wait_seconds(1.0f);
        if (UIController* ui = UIController::instace) ui->ShowLuckyBox();
        co_await zg::wait_while([] { return lucky_box_open(); });
    } else {
        co_await zg::wait_seconds(2.5f);
    }
    StoreHeldCoins();
    show_result(true);
}

zg::Sequence LevelControl::IEShowLose() {
    // Unlike after a win, this pause comes first in both cases, so with three keys the box opens
    // after 3.5 s.
    co_await zg::wait_seconds(2.5f);
    if (PrefData(engine()).key_count() == 3) {
        co_await zg::wait_seconds(1.0f);
        if (UIController* ui = UIController::instace) ui->ShowLuckyBox();
        co_await zg::wait_while([] { return lucky_box_open(); });
    }
    StoreHeldCoins();
    show_result(false);
}

int32_t LevelControl::play_bonus_level_count() const { return PrefData(engine()).play_bonus_level_count(); }
void LevelControl::set_play_bonus_level_count(int32_t v) { PrefData(engine()).set_play_bonus_level_count(v); }
bool LevelControl::InBonusLevel() const { return LevelBonus::playing(); }

void LevelControl::EndBonusLevel() {
    // Switching the board off runs its on_disable, which clears the live instance and returns the
    // merged unit, so InBonusLevel is false afterwards.
    if (LevelBonus* level = LevelBonus::instance.get()) level->game_object().set_active(false);
}

std::optional<BattleLink::BoardUnit> LevelControl::UnitOnBoard(const std::any& data) const {
    // any_cast matches the exact type: the data has to hold an Ally*, and even a pointer to its
    // base class gives nullopt.
    Ally* const* given = std::any_cast<Ally*>(&data);
    if (!given || !*given) return std::nullopt;
    const Ally& ally = **given;
    return BoardUnit{zg::Ref<zg::Component>(*given), ally.is_melee(), static_cast<int32_t>(ally.evolution)};
}

void LevelControl::DeleteUnit(zg::Component& unit) {
    if (Ally* ally = dynamic_cast<Ally*>(&unit)) RemoveAlly(*ally);
}

// The inverse of Cell. No cell, no grid and a cell of another board all give -1, which Cell turns
// back into nullptr, so a team entry with -1 is not placed on loading.
int32_t LevelControl::CellIndex(const GameObject* cell) const {
    if (!cell || !grid) return -1;
    for (size_t i = 0; i < grid->grids.size(); ++i)
        if (grid->grids[i].get() == cell) return static_cast<int32_t>(i);
    return -1;
}

GameObject* LevelControl::Cell(int32_t k) const {
    if (!grid || k < 0 || static_cast<size_t>(k) >= grid->grids.size()) return nullptr;
    return grid->grids[static_cast<size_t>(k)].get();
}
