#pragma once
// The end-of-fight screen, for wins and losses alike: the fight's coins, the level's gems on a
// win, a bonus payout for a video (a sweeping arrow over multiplier boxes), the result for the
// analytics, the rating offer, and Next, which moves the game on.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"
#include "platform/sequence.h"

class BonusRW;
class LevelData;
namespace zg {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace zg

class WinPopup : public Popup {
public:
    // One run of the app.
    static inline bool isWin = true;
    static inline std::vector<bool> win_chains;
    static inline int64_t coin = 0;

    static constexpr float kNextRevealDelay = 3.5f;
    static constexpr float kNextRevealFromScale = 0.8f;
    static constexpr float kNextRevealSeconds = 1.0f;
    static constexpr float kNextHandOverSeconds = 0.6f;
    // From this level number a loss leads to the bonus-level offer.
    static constexpr int32_t kBonusOfferFromLevel = 4;
    static constexpr int32_t kRatingFromLevel = 4;

    // Set with the screen layout.
    int32_t start_next_y = 0, end_next_y = 0;
    const LevelData* level_data = nullptr;
    zg::Ref<BonusRW> bonusrw;
    std::vector<zg::Ref<zg::Text>> txt_coin_levels;
    zg::Ref<zg::Text> txt_continue, txt_gem, txt_x10, txt_enemy_hp_percent;
    zg::Ref<zg::Image> img_enemy_hp_percent;
    zg::Ref<zg::GameObject> bonus, i_next, btn_bonus_coin, btn_next, btn_next_lose_lv3;
    zg::Ref<zg::GameObject> win_obj, lose_obj;
    zg::Ref<zg::Animator> endlevel_fade;
    // Backdrop pictures under endlevel_fade; one of them is shown.
    zg::Ref<zg::GameObject> fade_win, fade_lose;

    float x10Coin = 1.0f;
    bool getcoin = false;

    // `data` is a bool, true for a win.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void Next();
    void GetBonus();

    // The base multiplier of a result at level number L; empty where the previous one stays.
    static std::optional<float> BaseMultiplier(int32_t L, bool win);
    // Added after a loss for a streak of s losses (s >= 1).
    static float LosingStreakBonus(int32_t s);
    // Added in a bonus level for the n-th bonus level played.
    static float BonusLevelAddition(int32_t n);

    void on_enable() override;

private:
    zg::Sequence IENextReveal();
    zg::Sequence IENext(bool win);
    // Gems of the level with this index, 0 when there is no such record.
    int32_t LevelGem(int32_t index) const;
    void Reload();

    zg::SequenceHandle ieNextReveal;
};
