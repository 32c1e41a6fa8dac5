// The home screen's reward popups: offline earning, the gift, the lucky wheel, the daily reward's
// claims and the offer of the day, each paying what it shows once, or nothing without a video.
#include <set>

#include "home_controller_fixture.h"
#include "platform/anim/particle_effect.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/ui/button.h"
#include "ui/DailyReward.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"

namespace {

using HomeRewards = HomeControllerTest;

TEST_F(HomeRewards, OfflineEarningPaysASixteenthFreeOrTheWholeForAVideoAndOnlyOnce) {
    struct Case {
        int64_t minutes, price;
        int64_t free, video;
    };
    // The dearer price of 1000 is tripled below a day (1440 minutes) and multiplied by 48 from
    // there on; 100,000 minutes earn no more than 1440. That is the video amount, and the free one
    // is a sixteenth: 3000 / 16 = 187.5, cut to 187, and 48,000 / 16 = 3000.
    const Case cases[] = {{1439, 1000, 187, 3000},
                          {1440, 1000, 3000, 48000},
                          {100000, 1000, 3000, 48000},
                          // Past 32 bits, paid in full.
                          {1440, 1'000'000'000, 3'000'000'000, 48'000'000'000}};
    OfflineEarningPopup& popup = *ui->offlineEarningPopup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        battle->price_animal = c.price;
        battle->price_human = c.price / 2;
        pref().set_long_coin(0);
        popup.Show(c.minutes);
        EXPECT_EQ(popup.coin, c.free);
        EXPECT_EQ(popup.coinVideo, c.video);
        popup.Claim();
        popup.Claim();  // a second tap while it closes
        EXPECT_EQ(pref().long_coin(), c.free);
        steps(10);
        EXPECT_FALSE(shown(popup.game_object()));
    }

    pref().set_long_coin(0);
    ui->waiting_for_show_offline_earning = true;
    // The prices are still those of the last row, so 30 minutes are worth 3 x 1,000,000,000 for a
    // video, the sum paid at the end.
    popup.Show(int64_t{30});
    no_video();
    popup.ClaimX2();
    EXPECT_EQ(notice(), "Watch failed, try again!");
    EXPECT_EQ(pref().long_coin(), 0);
    EXPECT_TRUE(shown(popup.game_object()));
    EXPECT_TRUE(ui->waiting_for_show_offline_earning);

    AdsAdapter::instance->rewardedAd = true;
    steps(3);
    ads().set_next_outcome(zg::AdOutcome::Close);
    popup.ClaimX2();
    watch_video();
    EXPECT_EQ(pref().long_coin(), 0) << "a video closed early pays nothing";
    steps(3);
    popup.ClaimX2();
    watch_video();
    EXPECT_EQ(pref().long_coin(), 3'000'000'000);
    steps(10);
    EXPECT_FALSE(shown(popup.game_object()));
    EXPECT_FALSE(ui->waiting_for_show_offline_earning) << "the automatic popups may open";
}

TEST_F(HomeRewards, GiftAmountFollowsLevelStreakEvolutionsAndPurchases) {
    struct Case {
        int32_t level, human, animal, spawned;
        std::vector<bool> results;
        int64_t coin;
    };
    // The amount is B x U + R, cut to whole thousands; 448 is under a thousand and stays whole. U
    // is 16 doubled once for each human and animal level: levels 3 and 2 give 16 x 8 x 4 = 512,
    // levels 1 and 1 give 64. The first row is then 25 x 512 + 395,136 = 407,936.
    const Case cases[] = {
        // B 25, U 512, R 14 x 441 x 64: 407,936 cut to 407,000.
        {21, 3, 2, 10, {false, true}, 407'000},
        // B 2 + 5 for three losses in a row, U 64, no level: 448.
        {0, 1, 1, 0, {true, false, false, false}, 448},
        // Eleven losses add 50: (3 + 50) x 16 x 4 x 4 + 7 x 25 x 64 = 24,768, cut to 24,000.
        {5, 2, 2, 10, std::vector<bool>(11, false), 24'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        pref().set_level_unlock(c.level);
        pref().set_human_level(c.human);
        pref().set_animal_level(c.animal);
        pref().set_animal_spawn_count(c.spawned);
        // Results run from oldest to newest: in {true, false, false, false} the losing streak is
        // the three at the end.
        WinPopup::win_chains = c.results;
        ui->ShowGift();
        EXPECT_EQ(ui->giftPopup->coin, c.coin);
        ui->giftPopup->Hide();
        steps(10);
    }
}

TEST_F(HomeRewards, GiftPaysOnlyForAVideo) {
    pref().set_long_coin(100);
    ui->giftPopup->Show(int64_t{5'000});
    no_video();
    ui->giftPopup->ClickReward();
    EXPECT_EQ(notice(), "Watch failed, try again!");
    EXPECT_EQ(pref().long_coin(), 100);
    AdsAdapter::instance->rewardedAd = true;
    steps(3);
    ui->giftPopup->ClickReward();
    watch_video();
    EXPECT_EQ(pref().long_coin(), 5'100);
    steps(10);
    EXPECT_FALSE(shown(ui->giftPopup->game_object()));
    EXPECT_EQ(ui->giftPopup->par->game_object().parent(), &ui->giftPopup->game_object())
        << "the celebration is back under the popup";
}

TEST_F(HomeRewards, WheelDealsAJackpotThatIsNeverWonAndSlicesScaledToPrices) {
    LuckyWheelPopup& wheel = *ui->luckyWheelPopup;
    EXPECT_EQ(LuckyWheelPopup::PriceStep(999), 50);
    EXPECT_EQ(LuckyWheelPopup::PriceStep(250'000), 250'000);
    // Slice 0 takes four full turns, 1440 degrees. Slice 7 stops seven eighths of a turn sooner,
    // 45 degrees for each slice: 1440 - 7 x 45 = 1125.
    EXPECT_EQ(LuckyWheelPopup::TurnDegrees(0), 1440);
    EXPECT_EQ(LuckyWheelPopup::TurnDegrees(7), 1125);

    // The cheaper price sets the slices: 999 gives a step of 50, so coins run from 50 to 200, one
    // to four steps. With the dearer price the step would be 250,000 and the range check below
    // would fail.
    battle->price_animal = 999;
    battle->price_human = 250'000;
    const std::pair<int32_t, int32_t> jackpots[] = {
        {4, 5'000'000}, {5, 10'000'000}, {14, 20'000'000}, {15, 100'000'000}};
    for (auto [level, jackpot] : jackpots) {
        SCOPED_TRACE(level);
        pref().set_level_unlock(level);
        // The slices are dealt anew at each Show, so each level is dealt 20 times to catch the
        // jackpot in different places.
        for (int deal = 0; deal < 20; ++deal) {
            wheel.Show(false);
            ASSERT_EQ(wheel.rewards.size(), 8u);
            int coins_seen = 0;
            for (const LuckyReward& s : wheel.rewards) {
                // Keys are skipped before the coin count goes up, so a key dealt first does not
                // pass for the jackpot. Priority 0 marks the slice that cannot be won, 1 the ones
                // that can.
                if (s._type == LuckyReward::type::key) {
                    EXPECT_TRUE(s.count >= 1 && s.count <= 3);
                    EXPECT_EQ(s.priority, 1);
                    continue;
                }
                // The first coin slice is the jackpot, wherever it falls.
                if (coins_seen++ == 0) {
                    EXPECT_EQ(s.priority, 0);
                    EXPECT_EQ(s.count, jackpot);
                } else {
                    EXPECT_EQ(s.priority, 1);
                    EXPECT_TRUE(s.count % 50 == 0 && s.count >= 50 && s.count <= 200) << s.count;
                }
            }
        }
    }
    wheel.Hide();
    steps(10);
}

TEST_F(HomeRewards, WheelStoresThePrizeAsItTurnsAndShowsItWhenItStops) {
    LuckyWheelPopup& wheel = *ui->luckyWheelPopup;
    pref().set_level_unlock(6);
    battle->price_animal = battle->price_human = 1000;
    std::set<int32_t> won;
    for (int spin = 0; spin < 40; ++spin) {
        pref().set_long_coin(0);
        // Odd spins start with a full row of 3 keys and even ones with 2, so a key prize must end
        // at 3 either way.
        pref().set_key_count(spin % 2 ? 3 : 2);
        wheel.Show(true);
        wheel.Spin(true);
        ASSERT_FALSE(wheel.spin_completed);
        // A reference into the dealt slices, good only until the next Show deals again; the checks
        // below still use it after the popup has closed.
        const LuckyReward& slice = wheel.rewards[static_cast<size_t>(wheel.won_index)];
        ASSERT_EQ(slice.priority, 1) << "the jackpot is never won";
        won.insert(wheel.won_index);
        // Stored before the turn: a kill now keeps it.
        if (slice._type == LuckyReward::type::key)
            EXPECT_EQ(pref().key_count(), 3) << "one key, never more than three";
        else
            EXPECT_EQ(pref().long_coin(), slice.count);
        EXPECT_FALSE(shown(wheel.btn_spin)) << "the free spin is used";
        wheel.Spin(false);  // ignored while it turns
        // Over the popup's whole life only the first close during a spin is swallowed; a spin
        // whose popup was closed still finishes.
        wheel.Hide();
        steps(10);
        EXPECT_EQ(shown(wheel.game_object()), spin == 0);
        steps(static_cast<int>(LuckyWheelPopup::kTurnSeconds * 60) + 1);
        EXPECT_TRUE(wheel.spin_completed);
        // This reads active_self rather than shown because from the second spin on the popup is
        // already hidden when the turn ends.
        EXPECT_TRUE(wheel.btn_spin_video->active_self());
        EXPECT_EQ(pref().long_coin(), slice._type == LuckyReward::type::coin ? slice.count : 0) << "paid once";
        wheel.Hide();
        steps(10);
        EXPECT_FALSE(shown(wheel.game_object()));
    }
    // One of the eight slices is the jackpot, so at most seven can be won; more than three
    // different ones in 40 spins shows that the prize varies.
    EXPECT_GT(won.size(), 3u);
}

TEST_F(HomeRewards, DailyRewardClaimsStoreTheDayAndMoveOnToTheNext) {
    DailyReward& daily = *ui->dailyRewardPopup;
    const auto cards_enabled = [&] {
        int n = 0;
        for (auto& b : daily.btns) n += b->interactable() ? 1 : 0;
        return n;
    };
    // The week wraps: row = (day - 1) % 7, so day 7 is the last row and days 8 and 15 the first
    // again. Cards before the current row are disabled, which leaves 7 - 6 = 1 on day 7.
    const std::pair<int32_t, int32_t> rows[] = {{1, 0}, {7, 6}, {8, 0}, {15, 0}};
    for (auto [day, row] : rows) {
        pref().set_day_claimed(-1);
        daily.Show(day);
        EXPECT_EQ(daily.Row(), row) << day;
        EXPECT_EQ(cards_enabled(), 7 - row) << day;
        for (size_t i = 0; i < daily.highlights.size(); ++i)
            EXPECT_EQ(shown(daily.highlights[i]), static_cast<int32_t>(i) == row);
    }

    // Day 3, then two next-day claims: "day_claimed" ends at 5.
    pref().set_day_claimed(2);
    daily.Show(int32_t{3});
    EXPECT_TRUE(shown(daily.btn_claim));
    EXPECT_FALSE(shown(daily.btn_claim_next_day));
    daily.OnClickDay(5);
    EXPECT_EQ(notice(), "The next day's reward");
    daily.Claim();
    EXPECT_EQ(pref().day_claimed(), 3);
    EXPECT_FALSE(shown(daily.btn_claim));
    EXPECT_TRUE(shown(daily.btn_claim_next_day));
    EXPECT_EQ(daily.day_count_from_install, 4);
    // Each watched video claims the day after the last one, 4 and then 5. The flag is raised again
    // and three frames run so that the next video can load.
    for (int32_t want : {4, 5}) {
        daily.ClaimNextDay();
        watch_video();
        EXPECT_EQ(pref().day_claimed(), want);
        AdsAdapter::instance->rewardedAd = true;
        steps(3);
    }
    no_video();
    daily.ClaimNextDay();
    EXPECT_EQ(notice(), "Watch failed, try again!");
    EXPECT_EQ(pref().day_claimed(), 5);

    // The day already claimed opens with only the next-day button; one claimed further ahead
    // offers the claim again and lowers the record.
    daily.Show(int32_t{5});
    EXPECT_FALSE(shown(daily.btn_claim));
    EXPECT_TRUE(shown(daily.btn_claim_next_day));
    daily.Show(int32_t{4});
    EXPECT_TRUE(shown(daily.btn_claim));
    daily.Claim();
    EXPECT_EQ(pref().day_claimed(), 4);
}

TEST_F(HomeRewards, OfferRefusesWithoutCoinsOrAFreeCell) {
    Only1TimePopup& offer = *ui->only1TimePopup;
    battle->price_animal = 300;
    battle->price_human = 500;
    pref().set_long_coin(999);
    offer.Show();
    // Twice the human price, the dearer one: 2 x 500. A balance of 999 is one coin short, while
    // exactly 1000 gets past the coin check and meets the board check.
    EXPECT_EQ(offer.price_coin, 1000);
    offer.Claim();
    EXPECT_EQ(notice(), "Not enough coin!");
    pref().set_long_coin(1000);
    // This board has no cells at all: the coins are not taken for units that cannot be placed.
    offer.Claim();
    EXPECT_EQ(notice(), Only1TimePopup::kBoardFull);
    EXPECT_EQ(pref().long_coin(), 1000);
    EXPECT_TRUE(shown(offer.game_object()));
}

}  // namespace
