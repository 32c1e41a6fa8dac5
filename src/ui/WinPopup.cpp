/*
 * Settles a finished fight and leads on to the next one. Show records the result, works out the
 * multiplier and the boosted coins, and fills in the win or loss view. From there GetBonus may pay
 * the video bonus, and Next pays a win's gems and starts IENext, which advances the level and
 * reloads or offers a bonus level. The getcoin flag is held from Next until IENext ends and blocks
 * both buttons meanwhile. The static win_chains outlives each showing, so losing streaks count
 * across fights.
 */
#include "ui/WinPopup.h"

#include <algorithm>
#include <string>

#include "core/level_data.h"
#include "core/pref_data.h"
#include "core/saturating.h"
#include "framework/SoundControl.h"
#include "framework/ref_helpers.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/AdsAdapter.h"
#include "services/MirekXBRINDLE.h"
#include "ui/BattleLink.h"
#include "ui/BonusLevelPopup.h"
#include "ui/BonusRW.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/LevelRoad.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/RatingPopup.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

namespace {

constexpr const char* kBonusCaption = "Level Completed Bonus x10";
constexpr const char* kBonusLevelCaption = "Watch the video to get billion coins x100";

void place_at_y(GameObject& button, int32_t y) {
    if (auto* rect = button.get_component<RectTransform>()) rect->set_anchored_position({0.0f, static_cast<float>(y)});
}

// Counts back from the newest result to the last win: win, loss, loss gives 2. After a win, or
// with no results yet, it gives 0.
int32_t losing_streak() {
    int32_t s = 0;
    for (auto it = WinPopup::win_chains.rbegin(); it != WinPopup::win_chains.rend() && !*it; ++it) s = count_up(s);
    return s;
}

bool bonus_level_playing() { return BattleLink::instance && BattleLink::instance->BonusLevelPlaying(); }

}  // namespace

// The rows run from the highest level down and the first one reached wins, so they must stay in
// that order. A win at level 13 passes over 25 to 15 and takes 5.0 from the row for 12. The result
// is empty at level 1, and for a loss at levels 2 to 4, where the row holds 0.
std::optional<float> WinPopup::BaseMultiplier(int32_t L, bool win) {
    struct Row {
        int32_t from_level;
        float win, loss;  // 0: not set
    };
    // Read from the bottom: the first row whose level is reached applies.
    static constexpr Row kRows[] = {
        {25, 3.0f, 6.0f}, {23, 4.0f, 6.0f}, {21, 4.0f, 5.0f}, {20, 5.0f, 6.0f}, {19, 5.0f, 5.0f}, {17, 6.0f, 5.0f},
        {15, 5.0f, 5.0f}, {12, 5.0f, 4.0f}, {10, 5.0f, 3.0f}, {7, 3.0f, 2.0f},  {5, 1.5f, 1.0f},  {2, 1.5f, 0.0f},
    };
    for (const Row& row : kRows) {
        if (L < row.from_level) continue;
        const float m = win ? row.win : row.loss;
        if (m == 0.0f) return std::nullopt;
        return m;
    }
    return std::nullopt;
}

// Streaks of 3 and 4 share 2.0, and everything from 10 losses up stays at 20.
float WinPopup::LosingStreakBonus(int32_t s) {
    if (s <= 0) return 0.0f;
    if (s == 1) return 1.0f;
    if (s == 2) return 1.5f;
    if (s <= 4) return 2.0f;
    if (s == 5) return 3.0f;
    if (s == 6) return 5.0f;
    if (s == 7) return 7.0f;
    if (s == 8) return 10.0f;
    if (s == 9) return 15.0f;
    return 20.0f;
}

// The first bonus level is tested on its own because it would also pass n <= 3. Levels 2 and 3 add
// 1.2, 4 and 5 add 1.1, and later ones 1.0.
float WinPopup::BonusLevelAddition(int32_t n) {
    if (n == 1) return 1.5f;
    if (n <= 3) return 1.2f;
    if (n <= 5) return 1.1f;
    return 1.0f;
}

void WinPopup::on_enable() { set_text(txt_x10, bonus_level_playing() ? kBonusLevelCaption : kBonusCaption); }

// Callers pass the current level minus one, or -1 when there is no battle; the range check turns
// that -1 into 0 gems.
int32_t WinPopup::LevelGem(int32_t index) const {
    if (!level_data || index < 0 || index >= level_data->level_count()) return 0;
    return level_data->levels[static_cast<size_t>(index)].gem;
}

void WinPopup::Show(const std::any& data) {
    Popup::Show(data);
    set_active(btn_next_lose_lv3, false);

    PrefData pref(engine());
    BattleLink* battle = BattleLink::instance;
    int64_t fight_coins = 0;
    if (battle) {
        // The rounded amount is written back to the battle, so the labels here, the boosted coins
        // and the notice in Next all start from the same figure: 12,345 becomes 12,000.
        battle->SetFightCoins(Utils::GetNumberAround(battle->FightCoins()));
        fight_coins = battle->FightCoins();
    }

    // The pointer form of any_cast gives null for empty data or another type instead of throwing.
    const bool* win_flag = std::any_cast<bool>(&data);
    if (!win_flag) log_warning("result popup shown without a result; taken as a loss");
    isWin = win_flag && *win_flag;
    if (Animator* fade = endlevel_fade.get()) fade->play("endlevel_in");

    const int32_t L = HomeRewards::LevelNumber(engine());
    const std::string level_text = std::to_string(L);
    const int32_t duration = static_cast<int32_t>(engine().time().game_time) - (battle ? battle->StartedAt() : 0);
    MirekXBRINDLE::Instance().LogLevel(L, duration, isWin ? LevelStatus::Pass : LevelStatus::Fail);

    set_active(fade_win, isWin);
    set_active(fade_lose, !isWin);
    if (isWin) {
        set_text(txt_gem, std::to_string(LevelGem(battle ? battle->CurrentLevel() - 1 : -1)));
    } else {
        // A level without enemy hit points (nothing to destroy) reads as fully destroyed.
        float p = 1.0f;
        // The share destroyed is one minus what is left: 300 of 1,200 hit points remaining gives
        // 0.75, shown as 75%. The check on the total avoids a division by zero.
        if (battle && battle->TotalEnemyHp() > 0)
            p = 1.0f - static_cast<float>(battle->EndEnemyHp()) / static_cast<float>(battle->TotalEnemyHp());
        p = std::clamp(p, 0.0f, 1.0f);
        set_text(txt_enemy_hp_percent, std::to_string(static_cast<int32_t>(p * 100.0f)) + "%");
        if (Image* fill = img_enemy_hp_percent.get()) fill->set_fill_amount(p);
    }
    AdsAdapter::LogAFAndFB((isWin ? "level_win_" : "level_lose_") + level_text, level_text, level_text);

    // The result goes in before the streak is counted, so the loss being shown is part of it and a
    // first loss counts as 1.
    win_chains.push_back(isWin);
    const int32_t streak = losing_streak();

    // An empty base leaves x10Coin as it was, 1.0 at the start; the additions below go on top of
    // it.
    if (std::optional<float> base = BaseMultiplier(L, isWin)) x10Coin = *base;
    if (!isWin) {
        x10Coin += LosingStreakBonus(streak);
        AdsAdapter::LogAFAndFB("level_failed", "level", level_text);
        AdsAdapter::LogAFAndFB("level_failed_count", level_text, std::to_string(streak));
    } else {
        AdsAdapter::LogAFAndFB("level_completed", "level", level_text);
    }
    if (bonus_level_playing() && battle) x10Coin += BonusLevelAddition(battle->BonusLevelsPlayed());

    // A third loss in a row at level 10 outside a bonus level makes 3.0 + 2.0 = 5.0, so 400 fight
    // coins become 2,000.
    coin = CoinMath::Truncate(x10Coin * static_cast<float>(fight_coins));

    const std::string earned = "+" + Utils::GetNumberAroundString(fight_coins);
    for (auto& label : txt_coin_levels) set_text(label, earned);

    set_active(win_obj, isWin);
    set_active(lose_obj, !isWin);
    // A win gets the bonus offer at every level, a loss only from level 3.
    const bool offer_bonus = L > 2 || isWin;
    set_active(bonus, offer_bonus);
    // A reveal still waiting from an earlier showing would bring Next in too early for this one.
    stop_sequence(ieNextReveal);
    if (offer_bonus) {
        // GetBonus may have left the button at end_next_y, so it goes back to its starting height.
        if (GameObject* next = btn_next.get()) place_at_y(*next, start_next_y);
        ieNextReveal = start_sequence(IENextReveal());
    } else {
        // The first two levels teach without a wait: their Next is there at once.
        set_active(btn_next, false);
        set_active(btn_next_lose_lv3, true);
    }
    set_active(i_next, false);

    // Rating offer; the game ships for the platforms with a store page to rate on (no iOS build).
    UIController* ui = UIController::instace;
    if (isWin && !UIController::show_rate_in_day && L >= kRatingFromLevel && !pref.rated()) {
        // Set before the popup is looked up, so the offer counts as made even when there is no
        // rating popup to show.
        UIController::show_rate_in_day = true;
        if (RatingPopup* rating = ui ? ui->ratingPopup.get() : nullptr) rating->Show();
    }
}

// Keeps Next hidden for 3.5 seconds while the bonus offer stands, then scales it in from 0.8. The
// button is looked up again after the wait because it may be gone by then.
Sequence WinPopup::IENextReveal() {
    set_active(btn_next, false);
    co_await wait_seconds(kNextRevealDelay);
    GameObject* next = btn_next.get();
    if (!next) co_return;
    next->transform().set_local_scale(Vec3(kNextRevealFromScale));
    next->set_active(true);
    set_text(txt_continue, "No thanks");
    if (next->child_count() > 0) next->child(0)->set_active(false);
    engine().tweens().scale(*next, 1.0f, kNextRevealSeconds);
}

void WinPopup::Hide() { game_object().set_active(false); }

void WinPopup::GetBonus() {
    // Once Next is pressed the player has moved on: the popup takes no other choice on its way out.
    if (getcoin) return;
    const BonusRW* panel = bonusrw.get();
    // The payout is the one shown when the button was pressed; the arrow moves on meanwhile.
    const int64_t payout = panel ? panel->reward : 0;
    const bool won = isWin;
    Ref<WinPopup> self(this);
    // The callbacks run after the video, so the payout and the result are captured as values and
    // the popup as a Ref that is checked before use.
    HomeRewards::ShowVideo(
        engine(), where::rw_x2_coin_win,
        [self, payout, won] {
            WinPopup* popup = self.get();
            if (!popup) return;
            // Coins the store refuses are not paid, and the offer stays for another try.
            GameObject* source = popup->btn_bonus_coin.get();
            if (!HomeRewards::GrantCoins(popup->engine(), payout, source)) return;
            // Left running, the reveal would later hide Next again and write "No thanks" over
            // "Continue".
            popup->stop_sequence(popup->ieNextReveal);
            set_active(popup->bonus, false);
            set_active(popup->i_next, true);
            if (GameObject* next = popup->btn_next.get()) {
                // The scale tween runs in the engine, apart from the sequence that started it, so
                // it has to be stopped separately before the scale is set to 1.
                popup->engine().tweens().kill(next);
                next->set_active(true);
                if (next->child_count() > 0) next->child(0)->set_active(true);
                place_at_y(*next, popup->end_next_y);
                next->transform().set_local_scale(Vec3(1.0f));
            }
            set_text(popup->txt_continue, "Continue");
            // A loss is tested first, so it logs as "bonus_lose" even in a bonus level; only wins
            // are split by the kind of level.
            const char* item = !won ? "bonus_lose" : bonus_level_playing() ? "bonus_win_lv_bonus" : "bonus_win";
            MirekXBRINDLE::Instance().LogResource(HomeRewards::LevelNumber(popup->engine()), FlowType::Source, item,
                                                  item, "coin", payout);
            UIController::Notice(("+" + Utils::GetNumberAroundString(payout) + " coin").c_str(), true);
            HomeRewards::PlayCollectCoin();
        },
        [] { UIController::Notice("Load failed! Please try again", false); }, HomeRewards::CoinOffer(payout));
}

// Setting getcoin at once makes a second press do nothing; otherwise the gems would be added twice
// and the level could advance twice.
void WinPopup::Next() {
    if (getcoin) return;
    getcoin = true;
    const BattleLink* battle = BattleLink::instance;
    const int64_t fight_coins = battle ? battle->FightCoins() : 0;
    UIController::Notice(("+" + Utils::GetNumberAroundString(fight_coins) + " coin").c_str(), true);
    UIController* ui = UIController::instace;
    if (PanelMoney* money = ui ? ui->panelMoney.get() : nullptr) {
        // The icons leave from whichever Next was pressed.
        GameObject* from = btn_next.get();
        // After a loss on level 1 or 2 btn_next is hidden, so the other button serves as the
        // source.
        if (!from || !from->active_in_hierarchy()) from = btn_next_lose_lv3.get();
        if (from) money->Animated(*from);
    }

    const bool won = isWin;
    if (won) {
        PrefData pref(engine());
        const int32_t total = CoinMath::AddGem(pref.gem(), LevelGem(battle ? battle->CurrentLevel() - 1 : -1));
        pref.set_gem(total);
        // The counter moves only once the new total is stored; otherwise the player gets the
        // not-stored notice and no gem animation.
        if (!pref.all_stored()) {
            UIController::NoticeNotStored();
        } else if (PanelGem* gems = ui ? ui->panelGem.get() : nullptr) {
            gems->CountCoin(total);
            if (Text* label = txt_gem.get()) gems->Animated(label->game_object());
        }
    }
    start_sequence(IENext(won));
}

Sequence WinPopup::IENext(bool win) {
    co_await wait_seconds(kNextHandOverSeconds);
    PrefData pref(engine());
    // Read before EndBonusLevel below, as both the level advance and that call depend on whether
    // this fight was a bonus level.
    const bool bonus_level = bonus_level_playing();
    if (win && !bonus_level) {
        int32_t next = pref.level_unlock() + 1;
        // The last level repeats once reached.
        const int32_t levels = BattleLink::instance ? BattleLink::instance->LevelCount() : 0;
        // The unlocked level is an index from 0: with 50 levels, 49 + 1 = 50 is cut back to 49. A
        // count of 0, as when there is no battle, leaves the value uncut.
        if (levels > 0 && next >= levels) next = levels - 1;
        pref.set_level_unlock(next);
        // Not stored: the reload below plays this level again, as a relaunch would.
        if (!pref.all_stored()) UIController::NoticeNotStored();
    }
    if (bonus_level)
        if (BattleLink* battle = BattleLink::instance) battle->EndBonusLevel();
    const int32_t L = HomeRewards::LevelNumber(engine());
    UIController* ui = UIController::instace;
    // Wins, losses below level 4 and a missing bonus popup all go straight to the reload.
    if (L < kBonusOfferFromLevel || win || !ui || !ui->bonusLevelPopup) {
        Reload();
    } else {
        // A loss from level 4 on: the bonus-level offer, which plays the level again when declined.
        ui->ShowBonusLevel();
    }
    Hide();
    // Cleared last, with no wait after Hide, so the buttons take presses again only once the popup
    // is hidden.
    getcoin = false;
}

// The road is saved before the battle loads its level, and its run restarts only afterwards. The
// level comes from a fresh PrefData, which picks up the value IENext has just written.
void WinPopup::Reload() {
    if (LevelRoad* road = LevelRoad::instance) road->SavePref();
    if (BattleLink* battle = BattleLink::instance) battle->LoadLevel(PrefData(engine()).level_unlock());
    if (LevelRoad* road = LevelRoad::instance) road->ReloadRun();
}
