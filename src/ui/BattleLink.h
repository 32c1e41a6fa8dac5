#pragma once
// What the popups and the home controller ask of the battle level being played. The battle sits
// above the interface layer, so it is reached here the way the game's controllers reach one
// another, through one static instance, without ui/ depending on battle/: LevelControl fills the
// instance in while it lives. With no level in the scene (a popup shown on its own) the instance
// is empty and the popup does without.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "ui/DailyRewardItem.h"

class PrefData;

namespace zg {
class Component;
}

class BattleLink {
public:
    static inline BattleLink* instance = nullptr;

    // Bundle multipliers of the buy buttons.
    static constexpr int64_t bonus_price4 = 48;
    static constexpr int64_t bonus_price7 = 640;

    // A unit on the board as a popup shows it.
    struct BoardUnit {
        zg::Ref<zg::Component> unit;
        bool melee = true;
        int32_t evolution = 0;  // index, e1 = 0
    };

    // Prices of the next melee and ranged unit.
    virtual int64_t PriceAnimal() const = 0;
    virtual int64_t PriceHuman() const = 0;
    // Coins the fight on show has earned.
    virtual int64_t FightCoins() const = 0;
    virtual void SetFightCoins(int64_t coins) = 0;
    // The level on show, counted from 1, and how many levels there are.
    virtual int32_t CurrentLevel() const = 0;
    virtual int32_t LevelCount() const = 0;
    // The fight's figures for its result: when it started (whole game seconds), and the enemy
    // army's hit points at its start and at its end.
    virtual int32_t StartedAt() const = 0;
    virtual int32_t TotalEnemyHp() const = 0;
    virtual int32_t EndEnemyHp() const = 0;
    virtual void LoadLevel(int32_t level) = 0;
    // Refreshes the buy buttons after coins or gems changed.
    virtual void UpdateButtonBuy() = 0;
    // The unit the battle handed a popup (a drop on the bin), or nothing when `data` holds none.
    virtual std::optional<BoardUnit> UnitOnBoard(const std::any& data) const = 0;
    // The player deletes a unit from the board.
    virtual void DeleteUnit(zg::Component& unit) = 0;
    // A bonus level is being played; ending it takes its board away.
    virtual bool BonusLevelPlaying() const = 0;
    virtual int32_t BonusLevelsPlayed() const = 0;
    virtual void EndBonusLevel() = 0;

    // --- Units and prices of the home screen's rewards (daily reward, offer of the day, gift) ---
    // Places `units` in order, each on a free cell drawn at random (a unit that finds none is not
    // granted). They enter the saved team in one write together with `also` (the claim's own
    // stored change: the day claimed, the coins paid), and show only once that write is kept.
    // Returns how many were placed; empty when the store refused it (nothing kept or shown).
    virtual std::optional<int32_t> GrantUnits(const std::vector<DItem>& units,
                                              const std::function<void(PrefData&)>& also) = 0;
    // Cells without a living ally.
    virtual int32_t FreeCellCount() const = 0;
    // Works the prices out again from the stored counters, and the buy buttons with them.
    virtual void UpdatePrice() = 0;
    // A lesson level of a new player is on the board: nothing may open over it.
    virtual bool LessonRunning() const = 0;
    // The summon shop and the bonus-level offer.
    // A unit of evolution index `index` for its gem price (refused with a notice when the gems or
    // the free cells are short).
    virtual void BuyAnimalGem(int32_t index) = 0;
    virtual void BuyBowGem(int32_t index) = 0;
    // Loads the current level as a bonus merge level.
    virtual void GoBonusLevel() = 0;

protected:
    ~BattleLink() = default;
};
