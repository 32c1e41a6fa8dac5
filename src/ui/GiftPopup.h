#pragma once
// The gift on the board: a coin gift paid for a video. Opened without an amount it works one out
// from the level, the losing streak, the highest evolutions and the melee units bought.
#include <any>
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"
#include "ui/RewardsContent.h"

namespace zg {
class GameObject;
class ParticleEffect;
class Text;
}  // namespace zg

class GiftPopup : public Popup {
public:
    zg::Ref<zg::Text> txt_coin;
    zg::Ref<zg::ParticleEffect> par;
    // From data/rewards.json.
    std::vector<LevelStep> level_factors, losing_streak_bonus;

    int64_t coin = 0;
    bool paid = false;

    // The gift before it is cut to its shown precision.
    int64_t Amount() const;
    // Losses in a row at the end of the result history.
    static int32_t LosingStreak();

    // `data`: nothing, or the amount as a 64-bit integer.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void ClickReward();

    void awake() override;

private:
    zg::Ref<zg::GameObject> par_parent_;
};
