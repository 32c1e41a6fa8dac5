// The home screen's rewards on the real board: the units of a daily reward and of the offer of
// the day go on free cells and into the saved team in the same write as the claim, and nothing
// opens over a new player's first lesson.
#include <gtest/gtest.h>

#include <string>

#include "battle/LevelControl.h"
#include "core/current_team.h"
#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "platform/game_object.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/store/key_value_store.h"
#include "startup_fixture.h"
#include "ui/DailyReward.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"
#include "ui/UIController.h"

namespace {

class HomeRewardsBoard : public startup_test::StartupTest {
protected:
    // A saved army on cells 0 to count - 1 (the runner, not played here, adds nobody).
    void store_army(int count) {
        std::string text = R"({"positions":[)";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string(R"({"type":0,"evolution":4,"index_pos":)") + std::to_string(i) + "}";
        PrefData prefs(engine);
        prefs.set_current_team(text + "]}");
        prefs.set_level_unlock(3);
        prefs.set_animal_level(5);
        prefs.set_animal_spawn_count(count);
        prefs.set_rated(true);
    }
    void start_game() {
        boot();
        ASSERT_TRUE(run_to_home());
        step(120);
        ui = UIController::instace;
        battle = LevelControl::instance;
        ASSERT_TRUE(ui && battle);
    }
    size_t team_size() {
        const TeamTextRead read = read_team_text(PrefData(engine).current_team());
        EXPECT_TRUE(read.team.has_value());
        return read.team ? read.team->positions.size() : 0;
    }
    UIController* ui = nullptr;
    LevelControl* battle = nullptr;
};

TEST_F(HomeRewardsBoard, DailyUnitsTakeTheFreeCellsAndTheRestAreLost) {
    store_army(13);
    start_game();
    ASSERT_EQ(battle->FreeCellCount(), 2);
    DailyReward& daily = *ui->dailyRewardPopup;
    daily.Show(int32_t{7});  // the seventh day pays three units
    ASSERT_EQ(daily.rewards[6].items.size(), 3u);
    daily.Claim();
    EXPECT_EQ(PrefData(engine).day_claimed(), 7);
    EXPECT_EQ(team_size(), 15u) << "two units placed and stored with the claim";
    EXPECT_EQ(battle->FreeCellCount(), 0);

    // A full board: the next day still counts as claimed, with nothing placed.
    daily.Show(int32_t{8});
    daily.Claim();
    EXPECT_EQ(PrefData(engine).day_claimed(), 8);
    EXPECT_EQ(team_size(), 15u);
}

TEST_F(HomeRewardsBoard, OfferBoughtWithExactlyItsPriceLeavesNoCoinAndStoresItsUnits) {
    store_army(5);
    start_game();
    Only1TimePopup& offer = *ui->only1TimePopup;
    offer.Show();
    ASSERT_GT(offer.price_coin, 0);
    PrefData(engine).set_long_coin(offer.price_coin);
    const size_t before = team_size();
    offer.Claim();
    EXPECT_EQ(PrefData(engine).long_coin(), 0);
    EXPECT_EQ(team_size(), before + offer.reward.items.size());
    offer.Claim();  // once per opening
    EXPECT_EQ(team_size(), before + offer.reward.items.size());
}

TEST_F(HomeRewardsBoard, NothingOpensOverTheFirstLesson) {
    // Away for an hour before the first launch's lesson is done: the offline earning waits.
    PrefData(engine).set_login_time();
    boot();
    engine.device().clock().advance_minutes(60);
    ASSERT_TRUE(run_to_home());
    step(10);
    LevelControl* level = LevelControl::instance;
    ASSERT_NE(level, nullptr);
    // Priced as after the lesson's first purchase: only the lesson itself holds the popup back.
    level->price_animal = level->price_human = 2;
    int lesson_frames = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        step();
        if (!level->LessonRunning()) continue;
        ++lesson_frames;
        ASSERT_FALSE(UIController::instace->offlineEarningPopup->game_object().active_self()) << "frame " << frame();
    }
    EXPECT_GT(lesson_frames, 60 * 19);
    EXPECT_TRUE(UIController::instace->waiting_for_show_offline_earning);
}

}  // namespace
