// The calendar days behind the daily reward and the free spin, the offline-earning check, and
// the automatic popups' waiting order.
#include "battle/LevelBonus.h"
#include "core/pref_keys.h"
#include "home_controller_fixture.h"
#include "platform/services/local_date_time.h"
#include "platform/store/key_value_store.h"
#include "ui/DailyReward.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"

namespace {

using Calendar = HomeControllerTest;

// 2026-03-01T10:00:00, day 20513.
constexpr int64_t kNow = 20513LL * zg::kSecondsPerDay + 10 * 3600;
// The day number that kNow falls on. Change the two together: the cases store login days relative
// to kToday, while DayCheck is given kNow.
constexpr int32_t kToday = 20513;

// Each case stores a last login day, a day count and the last claimed day, then runs one check at
// kNow. The count rises by one at most, however long the gap: a login seven days ago turns 3 into
// 4, not 10. A stored day later than today is kept and brings neither a count nor a free spin.
TEST_F(Calendar, DayCheckCountsEachLaterDayOnceAndNeverABackwardClock) {
    struct Case {
        const char* what;
        int32_t login_day, count, claimed, level, start_level;
        int32_t want_login_day, want_count;
        bool want_free_spin;
    };
    // The free spin needs only a stored day before today; the count asks for more. On the same
    // day, count 3 with claimed 2 stays 3. In the last row a new day moves the login day and gives
    // the spin, yet the count stays 3 because level 5 is past start level 4.
    const Case cases[] = {
        {"first launch ever", -1, -1, -1, 0, 0, kToday, 0, true},
        {"the next day", kToday - 1, 3, 3, 4, 4, kToday, 4, true},
        {"a gap of a week counts one day", kToday - 7, 3, 3, 4, 4, kToday, 4, true},
        {"the same day, claimed", kToday, 3, 3, 4, 4, kToday, 3, false},
        {"the same day, unclaimed, waits for its claim", kToday, 3, 2, 4, 4, kToday, 3, false},
        {"a clock turned back three days", kToday + 3, 5, 5, 4, 4, kToday + 3, 5, false},
        {"a clock turned back, a level played", kToday + 3, 5, 5, 5, 4, kToday + 3, 5, false},
        {"the third level of the first day starts the count", kToday, 0, -1, 2, 1, kToday, 1, false},
        {"a new day after a level played this run", kToday - 1, 3, 3, 5, 4, kToday, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // free_spin and start_day_by_level are static, so they outlive a case. The reset comes
        // before the assignments so that it cannot undo this case's values.
        reset_run_state();
        UIController::start_day_by_level = c.start_level;
        pref().set_login_day(c.login_day);
        pref().set_day_count_from_install(c.count);
        pref().set_day_claimed(c.claimed);
        pref().set_level_unlock(c.level);
        ui->DayCheck(kNow);
        EXPECT_EQ(pref().login_day(), c.want_login_day);
        EXPECT_EQ(pref().day_count_from_install(), c.want_count);
        EXPECT_EQ(UIController::free_spin, c.want_free_spin);
        // Less than 600 s of the run have passed: the daily reward never opens this early.
        EXPECT_FALSE(ui->daily_waiting);
        EXPECT_FALSE(shown(ui->dailyRewardPopup->game_object()));
    }
}

TEST_F(Calendar, DailyRewardOpensOnlyAfterTenMinutesAndWaitsForTheOtherPopups) {
    pref().set_login_day(kToday - 1);
    pref().set_day_count_from_install(2);
    pref().set_day_claimed(2);
    // One frame past the limit at 60 frames a second: 600 s gives 36,001 frames. They must pass
    // before DayCheck is called.
    steps(static_cast<int>(UIController::kDailyAfterSeconds * 60) + 1);
    ui->only1TimePopup->Show();
    ui->DayCheck(kNow);
    EXPECT_TRUE(UIController::show_daily_after_first_level);
    EXPECT_TRUE(ui->daily_waiting);
    steps(30);
    EXPECT_FALSE(shown(ui->dailyRewardPopup->game_object())) << "the offer is open";
    ui->only1TimePopup->Hide();
    steps(12);
    ASSERT_TRUE(shown(ui->dailyRewardPopup->game_object()));
    EXPECT_EQ(ui->dailyRewardPopup->day_count_from_install, 3);
    EXPECT_FALSE(ui->daily_waiting);
}

TEST_F(Calendar, OfflineEarningOpensAfterMoreThanFourMinutesOnceTheLevelIsPriced) {
    device().clock().set(kNow);
    const int64_t now = pref().now_minutes();
    struct Case {
        int64_t away_minutes;
        bool offered;
    };
    // The limit is strict: 4 minutes away offers nothing, 5 does. With -600 the stored time lies
    // ten hours ahead of the clock, which must neither open the popup nor be lowered.
    for (const Case c : {Case{4, false}, Case{5, true}, Case{-600, false}}) {
        SCOPED_TRACE(c.away_minutes);
        engine.store().set_string(pref_key::login_time, std::to_string(now - c.away_minutes));
        // A zero price stands for a level that is not priced yet. It splits the check in two: the
        // wait is set on return, the popup opens only once the prices arrive.
        battle->price_animal = 0;
        engine.device().lifecycle().raise_pause(true);
        steps(1);
        // Going away stores the time, but never lowers it: put the case's time back.
        engine.store().set_string(pref_key::login_time, std::to_string(now - c.away_minutes));
        engine.device().lifecycle().raise_pause(false);
        steps(2);
        EXPECT_EQ(ui->waiting_for_show_offline_earning, c.offered);
        EXPECT_FALSE(shown(ui->offlineEarningPopup->game_object())) << "no price yet";
        battle->price_animal = battle->price_human = 1000;
        steps(2);
        EXPECT_EQ(shown(ui->offlineEarningPopup->game_object()), c.offered);
        if (c.offered) {
            // Five minutes at price 1000 are worth three prices for a video, 3000, and a sixteenth
            // of that for free: 187.5, cut to 187.
            EXPECT_EQ(ui->offlineEarningPopup->coin, 187);
            EXPECT_EQ(pref().login_time(), now) << "the time away is counted once";
            ui->offlineEarningPopup->Claim();
            steps(10);
            EXPECT_FALSE(ui->waiting_for_show_offline_earning);
        } else if (c.away_minutes < 0) {
            EXPECT_EQ(pref().login_time(), now - c.away_minutes) << "a clock turned back does not lower it";
        }
    }
}

TEST_F(Calendar, AutomaticPopupsWaitForTheOfflineEarningAndOpenOneAtATime) {
    // A lost fight at level index 10: the offer of the day and the wheel both want to open.
    pref().set_level_unlock(10);
    WinPopup::isWin = false;
    battle->price_animal = battle->price_human = 1000;
    pref().set_long_coin(0);
    ui->waiting_for_show_offline_earning = true;
    ui->ReloadLevel();
    steps(120);
    EXPECT_TRUE(ui->offer_waiting);
    EXPECT_TRUE(ui->wheel_waiting);
    EXPECT_FALSE(shown(ui->only1TimePopup->game_object()));
    EXPECT_FALSE(shown(ui->luckyWheelPopup->game_object()));

    ui->waiting_for_show_offline_earning = false;
    steps(2);
    // Both cleared their waits in the same frame: the wheel, started first, opened, and the
    // offer now waits for it.
    EXPECT_TRUE(shown(ui->luckyWheelPopup->game_object()));
    EXPECT_FALSE(shown(ui->only1TimePopup->game_object()));
    // The day check saw a new day: the automatic wheel took its free spin.
    EXPECT_TRUE(shown(ui->luckyWheelPopup->btn_spin));
    ui->luckyWheelPopup->Hide();
    steps(10);
    EXPECT_TRUE(shown(ui->only1TimePopup->game_object()));
    EXPECT_FALSE(shown(ui->luckyWheelPopup->game_object()));
    EXPECT_FALSE(UIController::free_spin);
}

TEST_F(Calendar, OfferAndWheelFollowTheirLevelsAndResults) {
    struct Case {
        int32_t level;
        bool win, bonus;
        bool offer, wheel;
    };
    // The offer comes at level indexes 5 and 10 but not at 0, and a lost 5 still brings it. A
    // bonus level suppresses it at 10. The wheel follows a loss at 6 but not at 5.
    const Case cases[] = {
        {0, true, false, false, false}, {5, true, false, true, false},  {10, true, false, true, false},
        {10, true, true, false, false}, {6, false, false, false, true}, {5, false, false, true, false},
        {7, true, false, false, false},
    };
    battle->price_animal = battle->price_human = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.win ? " won" : " lost"));
        pref().set_level_unlock(c.level);
        WinPopup::isWin = c.win;
        LevelBonus::instance = c.bonus ? engine.create("LevelBonus")->add_component<LevelBonus>() : nullptr;
        ui->ReloadLevel();
        bool offer = false, wheel = false;
        // Each popup is closed as soon as it is seen, so that one cannot keep the other waiting.
        // The two flags remember what opened during the 240 frames, since a popup seen in the loop
        // is hidden again at once.
        for (int i = 0; i < 240; ++i) {
            steps(1);
            offer = offer || shown(ui->only1TimePopup->game_object());
            wheel = wheel || shown(ui->luckyWheelPopup->game_object());
            if (shown(ui->only1TimePopup->game_object())) ui->only1TimePopup->Hide();
            if (shown(ui->luckyWheelPopup->game_object())) ui->luckyWheelPopup->Hide();
        }
        EXPECT_EQ(offer, c.offer);
        EXPECT_EQ(wheel, c.wheel);
    }
    LevelBonus::instance = nullptr;
}

TEST_F(Calendar, WheelButtonAndCountdownLabel) {
    pref().set_level_unlock(5);
    // level_unlock is a zero-based index: 5 is the sixth level, one short of the seventh that the
    // notice names. Index 6 below passes.
    ui->BtnLuckyWheel();
    EXPECT_EQ(notice(), "Please unlock level 7");
    EXPECT_FALSE(shown(ui->luckyWheelPopup->game_object()));

    ui->WheelCountdown();
    steps(1);
    const std::string label = ui->txt_lucky_wheel_cd->text();
    // rfind with position 0 tests only the start of the text. The last digit of the time is left
    // open, so 09:50 to 09:59 all pass.
    EXPECT_EQ(label.rfind("FREE SPIN\n09:5", 0), 0u) << label;
    pref().set_level_unlock(6);
    ui->BtnLuckyWheel();
    ASSERT_TRUE(shown(ui->luckyWheelPopup->game_object()));
    EXPECT_FALSE(shown(ui->luckyWheelPopup->btn_spin)) << "the cool-down has not passed";
    EXPECT_TRUE(shown(ui->luckyWheelPopup->btn_spin_video));

    ui->luckyWheelPopup->Hide();
    steps(static_cast<int>(ui->wheel_cd_duration) * 60);
    EXPECT_EQ(ui->txt_lucky_wheel_cd->text(), "FREE SPIN");
    ui->BtnLuckyWheel();
    EXPECT_TRUE(shown(ui->luckyWheelPopup->btn_spin));
}

}  // namespace
