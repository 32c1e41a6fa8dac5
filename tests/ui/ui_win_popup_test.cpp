// The result popup: the bonus multiplier over a run of results, the coins cut to what they read,
// the two Next buttons and the reveal, Next's hand-over, the bonus by video with the sweeping
// arrow, the gems of a win, the analytics of a result and the rating offer.
#include <set>

#include "home_controller_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ArrowBonus.h"
#include "ui/BonusRW.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/RatingPopup.h"
#include "ui/Utils.h"

namespace {

// Drives the result popup through whole fights: finish() stages a fight and shows its result, and
// press_next() leaves it again. The multiplier, the list of results and the rating flag are static
// members, so they outlast a single result and tests set or rely on them on purpose.
class WinPopupTest : public HomeControllerTest {
protected:
    WinPopup& popup() { return *ui->winPopup; }
    // A fight at level number `level` that earned `coins`, then the result popup.
    void finish(int32_t level, bool win, int64_t coins = 1'000) {
        // The stored number is one below the level fought, so finish(7, ...) stores 6. Level and
        // coins must be in place before Show, which works out the payout from them.
        pref().set_level_unlock(level - 1);
        battle->cur_level = level;
        battle->coin = coins;
        popup().Show(win);
    }
    bool open() { return popup().game_object().active_self(); }
    float next_y() { return popup().btn_next->get_component<zg::RectTransform>()->anchored_position().y; }
    // Lets the popup run out its hand-over after Next.
    void press_next() {
        popup().Next();
        // The hand-over ends on the 36th frame; with fewer the popup would still be open and the
        // stored level unchanged.
        steps(36);
    }
};

TEST_F(WinPopupTest, MultiplierCarriesOverTheRunAndGrowsWithALosingStreak) {
    struct Step {
        int32_t level;
        bool win;
        float x10;
    };
    // The order of the rows is part of the test, since each result builds on the ones before it.
    // With the additions tested below, the loss at 12 fits as 4 + 1 for one loss and the loss at
    // 25 as 6 + 1.5 for two in a row.
    const Step run[] = {
        {1, true, 1.0f},                     // not set at level 1: the first result keeps 1.0
        {2, true, 1.5f},  {3, false, 2.5f},  // not set for a loss below 5: 1.5 carried, +1 for one loss
        {3, false, 4.0f},                    // 2.5 carried, +1.5 for two in a row
        {7, false, 4.0f},                    // set to 2, +2 for three in a row
        {7, true, 3.0f},  {12, false, 5.0f}, {25, false, 7.5f}, {19, true, 5.0f},
    };
    for (const Step& s : run) {
        SCOPED_TRACE(testing::Message() << "L" << s.level << (s.win ? " win" : " loss"));
        finish(s.level, s.win, 2'000);
        EXPECT_FLOAT_EQ(popup().x10Coin, s.x10);
        // 2,000 reads as 2K without any loss, so cutting the coins does not disturb the product: a
        // multiplier of 2.5 gives exactly 5,000.
        EXPECT_EQ(WinPopup::coin, static_cast<int64_t>(s.x10 * 2'000.0f));
        popup().Hide();
    }
    // Each shown result adds one entry, nine in all, which also requires the list to be empty when
    // the test starts.
    EXPECT_EQ(WinPopup::win_chains.size(), std::size(run));
}

TEST_F(WinPopupTest, LosingStreakAdditionsByLength) {
    // The addition does not grow at each step: three and four losses both give 2, and from ten on
    // it stays at 20.
    const std::pair<int32_t, float> cases[] = {{1, 1}, {2, 1.5f}, {3, 2},  {4, 2},   {5, 3},  {6, 5},
                                               {7, 7}, {8, 10},   {9, 15}, {10, 20}, {25, 20}};
    for (auto [s, add] : cases) EXPECT_FLOAT_EQ(WinPopup::LosingStreakBonus(s), add) << s;
}

TEST_F(WinPopupTest, FightCoinsAreCutToWhatTheyReadEverywhere) {
    finish(5, true, 5'678);
    // Show writes the cut amount back into the battle, so everything after it starts from 5,000.
    // The uncut coins would have made the payout 1.5 x 5,678 = 8,517.
    EXPECT_EQ(battle->coin, 5'000);
    for (auto& label : popup().txt_coin_levels) EXPECT_EQ(label->text(), "+5K");
    EXPECT_EQ(WinPopup::coin, 7'500) << "1.5 x 5,000";
    popup().Next();
    EXPECT_EQ(notice(), "+5K coin");
    EXPECT_TRUE(notice_success());
}

TEST_F(WinPopupTest, ALossAtTheFirstTwoLevelsOffersNoBonusAndNextAtOnce) {
    finish(2, false);
    EXPECT_FALSE(shown(popup().bonus));
    EXPECT_FALSE(shown(popup().btn_next));
    EXPECT_TRUE(shown(popup().btn_next_lose_lv3));
    EXPECT_TRUE(shown(popup().lose_obj));
    EXPECT_FALSE(shown(popup().win_obj));
    // Well past the 210 frames after which the ordinary Next button appears at level 3.
    steps(300);
    EXPECT_FALSE(shown(popup().btn_next)) << "no \"No thanks\" wait at these levels";
}

TEST_F(WinPopupTest, TappingTheButtonsReachesTheirOperations) {
    finish(2, false);
    steps(15);  // the panel has grown to full size
    tap(*popup().btn_next_lose_lv3);
    EXPECT_TRUE(popup().getcoin);
    steps(36);
    EXPECT_FALSE(open());

    pref().set_long_coin(0);
    pref().set_rated(true);  // no rating prompt over the popup
    finish(5, true);
    steps(15);
    tap(*popup().btn_bonus_coin);
    // Besides paying, the video brings up the Next button at once; without it the button would
    // stay hidden for 210 frames and could not be tapped.
    watch_video();
    EXPECT_GT(pref().long_coin(), 0);
    tap(*popup().btn_next);
    EXPECT_TRUE(popup().getcoin);
}

TEST_F(WinPopupTest, NextIsRevealedAsNoThanksAfterThreeAndAHalfSeconds) {
    finish(3, false);
    EXPECT_TRUE(shown(popup().bonus));
    EXPECT_FALSE(shown(popup().btn_next_lose_lv3));
    EXPECT_EQ(next_y(), static_cast<float>(popup().start_next_y));
    // 3.5 s is 210 frames, so the button is still hidden after 209 and appears on the next one. It
    // starts at 0.8 of its size and has grown to full size within a second.
    steps(209);
    EXPECT_FALSE(shown(popup().btn_next));
    steps(1);
    ASSERT_TRUE(shown(popup().btn_next));
    EXPECT_EQ(popup().txt_continue->text(), "No thanks");
    EXPECT_FALSE(popup().btn_next->child(0)->active_self());
    EXPECT_FLOAT_EQ(popup().btn_next->transform().local_scale().x, 0.8f);
    steps(60);
    EXPECT_FLOAT_EQ(popup().btn_next->transform().local_scale().x, 1.0f);
}

TEST_F(WinPopupTest, LossShowsTheShareOfEnemyHitPointsDestroyed) {
    const struct {
        // The share is what was destroyed, not what is left: 25 of 100 hit points remaining reads
        // 75%. With a total of zero there is nothing to divide by, and the result counts as 100%.
        int32_t end_hp, total_hp;
        const char* text;
        float fill;
    } cases[] = {{25, 100, "75%", 0.75f}, {100, 100, "0%", 0.0f}, {0, 0, "100%", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        battle->end_enemy_hp = c.end_hp;
        battle->total_enemy_hp = c.total_hp;
        finish(6, false);
        EXPECT_EQ(popup().txt_enemy_hp_percent->text(), c.text);
        EXPECT_FLOAT_EQ(popup().img_enemy_hp_percent->fill_amount(), c.fill);
        popup().Hide();
    }
}

TEST_F(WinPopupTest, NextMovesTheGameOnAfterItsHandOver) {
    struct Case {
        const char* name;
        int32_t level;
        bool win;
        int32_t level_unlock_after;
    };
    const Case cases[] = {
        {"win advances", 3, true, 3},
        {"win on the last level repeats it", kLevels, true, kLevels - 1},
        {"loss at 3 plays the level again", 3, false, 2},
        // A loss from level 4 on opens the bonus-level offer instead (ui_bonus_offer_test.cpp).
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finish(c.level, c.win);
        ui->ShowLuckyBox();  // hides the key slots; the reload brings them back
        ui->luckyBoxPopup->game_object().set_active(false);
        popup().Next();
        // One frame short of the end nothing has moved yet; the 36th frame closes the popup,
        // stores the level, loads the battle and restarts the stage together. A win at 3 turns the
        // stored 2 into 3, and the battle then loads level 4.
        steps(35);
        EXPECT_TRUE(open());
        EXPECT_EQ(pref().level_unlock(), c.level - 1);
        steps(1);
        EXPECT_FALSE(open());
        EXPECT_FALSE(popup().getcoin);
        EXPECT_EQ(pref().level_unlock(), c.level_unlock_after);
        EXPECT_EQ(battle->cur_level, c.level_unlock_after + 1) << "the battle loaded the stored level";
        EXPECT_TRUE(ui->keys[0]->active_self()) << "the runner stage started again and returned to the board";
    }
}

TEST_F(WinPopupTest, NextPressedAgainDuringTheHandOverIsIgnored) {
    pref().set_gem(5);
    finish(4, true);
    popup().Next();
    steps(10);
    // This press falls inside the 36-frame hand-over. If it counted, the 40 gems of level 4 would
    // be paid twice and the total would be 85.
    popup().Next();
    steps(40);
    EXPECT_FALSE(open());
    EXPECT_EQ(pref().level_unlock(), 4);
    EXPECT_EQ(pref().gem(), 5 + 40) << "the gems of level 4, once";
    // The gem counter runs up over time, so it is read only after another second.
    steps(60);
    EXPECT_EQ(ui->panelGem->pre_coin, 45);
}

TEST_F(WinPopupTest, AfterNextTheBonusVideoIsNoLongerAChoice) {
    pref().set_long_coin(10'000);
    finish(5, true, 1'000);
    steps(2);
    popup().Next();
    // Read after Next, so that any coins Next itself stores are not mistaken for a bonus.
    const int64_t after_next = pref().long_coin();
    const std::string next_notice = notice();
    popup().GetBonus();
    watch_video();
    EXPECT_EQ(pref().long_coin(), after_next) << "no bonus after the player moved on";
    EXPECT_EQ(notice(), next_notice);
    steps(60);
    EXPECT_FALSE(open());
}

TEST_F(WinPopupTest, WinShowsAndPaysTheLevelsGemsALossNone) {
    // A win pays ten gems per level, so level 7 gives 70. The loss that follows has to leave that
    // total as it is.
    finish(7, true);
    EXPECT_EQ(popup().txt_gem->text(), "70");
    EXPECT_TRUE(shown(popup().fade_win));
    EXPECT_FALSE(shown(popup().fade_lose));
    press_next();
    EXPECT_EQ(pref().gem(), 70);
    finish(7, false);
    EXPECT_TRUE(shown(popup().fade_lose));
    press_next();
    EXPECT_EQ(pref().gem(), 70);
}

TEST_F(WinPopupTest, TheArrowSweepsOverTheBoxesBothWaysAndTheLabelFollows) {
    finish(5, true, 1'000);  // base 1,500
    std::vector<int32_t> seen;
    for (int frame = 0; frame < 200; ++frame) {
        steps(1);
        const int32_t m = popup().bonusrw->arrow->bonus;
        // Only changes are recorded, so a box counts once however many frames the arrow stays on
        // it, and the end box, where the arrow turns, appears once instead of twice. The payout
        // and its label are checked at each change: 3,000, 4,500 or 7,500.
        if (seen.empty() || seen.back() != m) {
            seen.push_back(m);
            EXPECT_EQ(popup().bonusrw->reward, m * 1'500);
            EXPECT_EQ(popup().bonusrw->txtBonus->text(), Utils::GetNumberAroundString(int64_t{m} * 1'500));
        }
    }
    const std::vector<int32_t> there_and_back{2, 3, 5, 3, 2, 3, 5, 3, 2};
    EXPECT_EQ(seen, there_and_back) << "200 frames: one sweep out (96 frames) and one back";
}

TEST_F(WinPopupTest, ThePayoutLabelPulsesWhenTheArrowComesOverANewBox) {
    finish(5, true);
    steps(1);  // the arrow takes the first box
    const zg::GameObject& label = popup().bonusrw->txtBonus->game_object();
    float peak = 0.0f;
    for (int i = 0; i < 7; ++i) {
        // The largest scale over several frames is kept because the pulse rises and falls again,
        // and a single reading could miss its top.
        steps(1);
        peak = std::max(peak, label.transform().local_scale().x);
    }
    EXPECT_FLOAT_EQ(peak, BonusRW::kPulseScale);
    steps(6);
    EXPECT_FLOAT_EQ(label.transform().local_scale().x, 1.0f);
}

TEST_F(WinPopupTest, BonusVideoPaysTheRewardShownAtThePressAndMovesNextUp) {
    pref().set_long_coin(10'000);
    finish(5, true, 1'000);
    steps(2);
    // The reward changes as the arrow moves, so it is noted just before the press. The base is 1.5
    // x 1,000, and the first box doubles it to 3,000.
    const int64_t payout = popup().bonusrw->reward;
    ASSERT_EQ(payout, 3'000) << "x2 under the arrow at the start";
    popup().GetBonus();
    watch_video();  // the arrow has moved on meanwhile
    EXPECT_EQ(ads().offer(), "Watch to get 3,000 coins") << "the video says what it pays";
    EXPECT_EQ(pref().long_coin(), 13'000);
    EXPECT_FALSE(shown(popup().bonus));
    EXPECT_TRUE(shown(popup().i_next));
    ASSERT_TRUE(shown(popup().btn_next));
    EXPECT_TRUE(popup().btn_next->child(0)->active_self());
    EXPECT_EQ(next_y(), static_cast<float>(popup().end_next_y));
    EXPECT_EQ(popup().txt_continue->text(), "Continue");
    EXPECT_EQ(notice(), "+3000 coin");
    // Longer than the 210 frames of the reveal, which would have changed the caption to "No
    // thanks" had it still been running.
    steps(240);
    EXPECT_EQ(popup().txt_continue->text(), "Continue") << "the reveal was stopped";
    EXPECT_EQ(next_y(), static_cast<float>(popup().end_next_y));
}

TEST_F(WinPopupTest, BonusWithoutAVideoKeepsThePopupAsItWas) {
    pref().set_long_coin(10'000);
    finish(5, true);
    no_video();
    popup().GetBonus();
    EXPECT_EQ(notice(), "Load failed! Please try again");
    EXPECT_FALSE(notice_success());
    // Exactly the length of the reveal counted from Show, so the failed request neither stopped
    // nor restarted its wait.
    steps(210);
    EXPECT_TRUE(shown(popup().bonus));
    EXPECT_EQ(popup().txt_continue->text(), "No thanks") << "the reveal went on";
    EXPECT_EQ(pref().long_coin(), 10'000);
}

TEST_F(WinPopupTest, ResultIsReportedToAnalytics) {
    // The events are sent by Show alone: neither Next nor Hide is called between the results. The
    // count after the level number rises with each loss there, from 5=1 to 5=2.
    finish(5, false);
    finish(5, false);
    finish(6, true);
    const std::vector<std::string> expected{
        "level_lose_5 5=5",     "level_failed level=5",   "level_failed_count 5=1", "level_lose_5 5=5",
        "level_failed level=5", "level_failed_count 5=2", "level_win_6 6=6",        "level_completed level=6",
    };
    std::vector<std::string> sent = events();
    // Drops each event whose name does not begin with "level_"; rfind with position 0 can match
    // only at the start of the string.
    std::erase_if(sent, [](const std::string& e) { return e.rfind("level_", 0) != 0; });
    EXPECT_EQ(sent, expected);
}

TEST_F(WinPopupTest, RatingIsOfferedOnceARunOnAWinFromLevelFourUnlessRated) {
    struct Case {
        const char* name;
        bool rated, offered_before;
        int32_t level;
        bool win, offered;
    };
    const Case cases[] = {
        {"win at 4", false, false, 4, true, true},     {"already offered in this run", false, true, 9, true, false},
        {"rated before", true, false, 9, true, false}, {"win at 3", false, false, 3, true, false},
        {"loss at 9", false, false, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pref().set_rated(c.rated);
        // The flag is static and would carry over from the case before, so every case sets it,
        // along with the stored rated flag.
        UIController::show_rate_in_day = c.offered_before;
        // An earlier case may have left the prompt open, which would pass for an offer made by
        // this one.
        ui->ratingPopup->game_object().set_active(false);
        finish(c.level, c.win);
        EXPECT_EQ(ui->ratingPopup->game_object().active_self(), c.offered);
        // An offer sets the flag and nothing here clears it: the win at 4 turns it on, while the
        // win at 9 finds it already on and offers nothing.
        EXPECT_EQ(UIController::show_rate_in_day, c.offered_before || c.offered);
        popup().Hide();
    }
}

TEST_F(WinPopupTest, BonusCaptionNamesTheTenfoldBonus) {
    finish(5, true);
    EXPECT_EQ(popup().txt_x10->text(), "Level Completed Bonus x10");
}

}  // namespace
