#pragma once
// The battle controller: owns one battle level from its loading to its result. It builds one
// pool per unit template, loads a level (board decoration, progress marks, the saved team, the
// enemy army), keeps both armies, detects the end of the fight and runs the win or loss
// sequence, and keeps the saved team and the purchase counters in the store. Dragging and
// merging (with GridSelection), buying, prices and the start of the fight are its operations too.
//
// Every change of the army is one stored change: the saved team, the purchase counters and the
// price are written in one store transaction before the board shows the change, and an action
// the store refuses (a full disk) is refused as a whole: nothing shows, nothing is taken, and
// the player is told. So the board is always what a relaunch brings back.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/animal_level_data.h"
#include "core/animal_type.h"
#include "core/current_team.h"
#include "core/level_data.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "ui/BattleLink.h"

class Ally;
class Enemy;
class PrefData;
class GridSelection;
class Level;
class Pool;
class Tutorial;
struct UnitTemplates;
namespace zg {
class GameObject;
class ParticleEffect;
class Prefab;
class Text;
}  // namespace zg

// How SpawnAlly places a unit.
struct SpawnOptions {
    bool add_to_cached = true;  // entered into the saved team, which is stored before the unit shows
    bool start_attack = false;  // fights at once (a unit added during the fight)
    bool is_merge = false;      // the unit a merge makes
    // With add_to_cached: a purchase, counted in the spawn counters behind the prices and shown
    // with the appear effect (the run's survivors are not), paid for with `coins` and `gems` in
    // the same write.
    bool counted = true;
    int64_t coins = 0;
    int32_t gems = 0;
};

// One unit for SpawnAllies.
struct NewAlly {
    zg::GameObject* cell = nullptr;
    ::evolution evolution = ::evolution::e1;
    animal_type type = animal_type::animal;
};

// What a change of the army writes besides the saved team.
struct ArmyWrite {
    int32_t melee_counted = 0, ranged_counted = 0;  // added to the spawn counters
    int64_t coins = 0;                              // taken from the stored coins
    int32_t gems = 0;                               // taken from the stored gems
};

// The popups and the home controller reach it as their BattleLink (bonus_price4 and bonus_price7,
// the bundle multipliers, come from there).
class LevelControl : public zg::Component, public BattleLink {
public:
    static inline LevelControl* instance = nullptr;
    static inline int32_t levelCount = 0;

    // Set with the scene.
    zg::Ref<zg::GameObject> start_ui;
    zg::Ref<Level> levelobj;
    LevelData level_data;
    AnimalLevelData animal_level_data;
    // Position = evolution index. Kept alive by `templates`.
    std::vector<const zg::Prefab*> enemy_animal_evolutions, enemy_human_evolutions, animal_evolutions, human_evolutions;
    std::shared_ptr<const UnitTemplates> templates;
    zg::Ref<zg::GameObject> btn_start, btn_summon;
    zg::Ref<zg::Text> txt_level;
    std::vector<zg::Ref<zg::GameObject>> level_checks;
    zg::Ref<zg::GameObject> new_map_progress;
    zg::Ref<zg::ParticleEffect> win_par;
    std::vector<zg::Ref<zg::GameObject>> level_bonus;
    zg::Ref<zg::ParticleEffect> gold_level_bonus;
    zg::Ref<GridSelection> grid;
    zg::Ref<Tutorial> tutorial;
    zg::Ref<zg::GameObject> camera;
    // Buy buttons, marks and labels.
    zg::Ref<zg::GameObject> buy_animal, buy_human, notbuy_animal, notbuy_human;
    zg::Ref<zg::GameObject> notbuy_animal_hotx4, notbuy_animal_hotx3;
    zg::Ref<zg::GameObject> buy_animal2, buy_human2;
    zg::Ref<zg::GameObject> i_animal4, i_animal7, i_human4, i_human7;
    zg::Ref<zg::Text> txt_animal, txt_human, txt_animal2, txt_human2;
    zg::Ref<zg::GameObject> txt_all_positio_filled;
    zg::Ref<zg::GameObject> btn_add_ally_in_battle;  // shown during the fight

    // Run-time state.
    std::vector<Pool*> enemy_animals_pool, enemy_humans_pool, ally_animals_pool, ally_humans_pool;
    std::vector<zg::Ref<Enemy>> enemies;
    std::vector<zg::Ref<Ally>> allies;
    std::vector<zg::Ref<Ally>> allies_dead;
    int64_t coin = 0;
    ::winstatus winstatus = ::winstatus::none;
    current_team currentTeam;
    int64_t price_animal = 0, price_human = 0;
    int32_t cur_level = 0;
    int32_t start_at = 0;
    zg::Vec3 cam_pos{0.0f}, cam_euler{0.0f};
    int32_t total_enemy_hp = 0;
    int32_t end_enemy_hp = 0;
    bool go_level_bonus = false;
    float life_time = 0.0f;
    // The merge camera sequence is running: the other units are hidden, so the board takes no
    // new drag until they are back.
    bool in_pan_camera = false;
    // Coins of hits the store refused: held here, never on the counter or in `coin`, and paid
    // with the next hit that is stored or when the fight ends; `unstored_coin_before` of them
    // were earned in an earlier fight, so they reach the balance but not this fight's result.
    int64_t unstored_coin = 0;
    int64_t unstored_coin_before = 0;

    int64_t animalPrice4() const { return price_animal * bonus_price4; }
    int64_t animalPrice7() const { return price_animal * bonus_price7; }
    int64_t humanPrice4() const { return price_human * bonus_price4; }
    int64_t humanPrice7() const { return price_human * bonus_price7; }

    // Level lifecycle.
    void LoadLevel(int32_t level) override;
    void GoBonusLevel() override;
    void ClearLevel();
    // Null when the unit cannot be placed: no template, or the store refused it (the player is
    // told; nothing was written or paid).
    Ally* SpawnAlly(zg::GameObject& grid, ::evolution evolution, animal_type animalType, SpawnOptions options = {});
    // Several units as one change (a video's units, the run's survivors): with add_to_cached
    // they are stored in one write before any shows, and a refused write places none. The
    // options' price is paid once. Returns the units placed.
    // With add_to_cached, `also` adds more to the same write (a reward's own record, such as the
    // day it pays).
    std::vector<Ally*> SpawnAllies(const std::vector<NewAlly>& units, SpawnOptions options,
                                   const std::function<void(PrefData&)>& also = {});
    void AddTeam(Ally& ally);
    // Units that come to the board from elsewhere (the run's survivors), each with its cell
    // (`grid`), kind and evolution set: entered into the saved team in one stored write, then
    // given their stats and listed. False when the store refused (the player is told; nothing
    // changed). Not purchases: the spawn counters do not move.
    bool AddTeamUnits(const std::vector<Ally*>& units);
    // Writes `team` as the saved team with `change`, inside the caller's transaction: the
    // caller commits, and changes the board only once the commit has kept it.
    void SaveData(PrefData& prefs, const current_team& team, const ArmyWrite& change = {}) const;
    // Stores a hit's coins together with any held ones, counts the counter to the new balance
    // and adds them to the fight's coins. When the store refuses, the coins are held instead
    // (see unstored_coin), the first refusal tells the player, and the result is false.
    bool PayFightCoins(int64_t c);
    // The free cells (no living ally of `allies` on them), in cell order.
    std::vector<zg::GameObject*> GetGridAvailable() const;
    void AddAlly(Ally& ally);
    void AddEnemy(Enemy& enemy);
    void RemoveAlly(Ally& a1);                 // the player deletes a unit (refused when not stored)
    void RemoveAlly(Ally& ally, bool isDead);  // an ally died
    void RemoveEnemy(Enemy& enemy, bool isDead);
    int32_t play_bonus_level_count() const;
    void set_play_bonus_level_count(int32_t v);
    // True while a bonus level is being played.
    bool InBonusLevel() const;
    // Index of `cell` in the board's cell list, or -1.
    int32_t CellIndex(const zg::GameObject* cell) const;
    // Cell k of the board, or nullptr.
    zg::GameObject* Cell(int32_t k) const;

    // Board.
    // Both refuse (false, the player told, nothing changed) when the store cannot keep the change.
    bool Merge(Ally& a1, Ally& a2, animal_type animalType);
    bool MoveAllyToNewGrid(zg::GameObject& oldGrid, zg::GameObject& newGrid);
    zg::Sequence IEPanCamera(zg::Ref<Ally> ally, bool showNewLevel, int32_t newLevel);

    // Buying and the start of the fight.
    void UpdatePrice() override;
    // The prices for the spawn counters as they were before `bought` was counted: a purchase
    // shows the price it was bought at until the next one.
    void UpdatePriceBefore(const Ally& bought);
    void UpdateButtonBuy() override;
    void deactiveIfAllPositionFilled();
    void BuyAnimal();
    void BuyBow();
    void BuyAnimal2();
    void BuyBow2();
    void BuyAnimalGem(int32_t index) override;
    void BuyBowGem(int32_t index) override;
    void BuyAnimalByAds();
    void BuyBowByAds();
    void AddAllyInBattle();
    void SpawnMultipleAlly(animal_type type, ::evolution e, int32_t count);
    void StartBattle();

    // What the popups ask (BattleLink).
    int64_t PriceAnimal() const override { return price_animal; }
    int64_t PriceHuman() const override { return price_human; }
    int64_t FightCoins() const override { return coin; }
    void SetFightCoins(int64_t coins) override { coin = coins; }
    int32_t CurrentLevel() const override { return cur_level; }
    int32_t LevelCount() const override { return levelCount; }
    int32_t StartedAt() const override { return start_at; }
    int32_t TotalEnemyHp() const override { return total_enemy_hp; }
    int32_t EndEnemyHp() const override { return end_enemy_hp; }
    std::optional<BoardUnit> UnitOnBoard(const std::any& data) const override;
    void DeleteUnit(zg::Component& unit) override;
    bool BonusLevelPlaying() const override { return InBonusLevel(); }
    int32_t BonusLevelsPlayed() const override { return play_bonus_level_count(); }
    void EndBonusLevel() override;
    // Reward units for the home screen's popups (LevelControl_rewards.cpp).
    std::optional<int32_t> GrantUnits(const std::vector<DItem>& units,
                                      const std::function<void(PrefData&)>& also) override;
    int32_t FreeCellCount() const override;
    bool LessonRunning() const override;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    // A unit from its pool, neither shown nor placed; null (logged) when there is none.
    Ally* TakeAlly(::evolution evolution, animal_type animalType);
    // Shows a taken unit on `cell` with the stats of the kind it was asked as.
    void ShowAlly(Ally& ally, zg::GameObject& cell, animal_type animalType, SpawnOptions options);
    // The spawn counters with the prices of `melee` and `ranged` units fewer than stored.
    void UpdatePrice(int32_t melee_uncounted, int32_t ranged_uncounted);
    // One more try for the held coins when the fight ends; tells the player when they stay held.
    void StoreHeldCoins();
    zg::Sequence IEStart();
    zg::Sequence IEShowWin();
    zg::Sequence IEShowLose();
    zg::Sequence IEPlayWinParticles();
};
