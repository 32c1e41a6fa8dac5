// The home controller: key slots, the add-coin video and its amount, the unlock rules of a
// return to the board, and its single instance.
#include "core/pref_keys.h"
#include "home_controller_fixture.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "ui/LuckyBoxPopup.h"

namespace {

using HomeController = HomeControllerTest;

// A key slot has two pictures as children, in this order: child 0 for a key held, child 1 for an
// empty place. Reordering them in the slot would swap the meaning of these two helpers.
bool has_key_image(const zg::GameObject& slot) { return slot.child(0)->active_self(); }
bool has_empty_image(const zg::GameObject& slot) { return slot.child(1)->active_self(); }

TEST_F(HomeController, GetKeyPicksTheSlotAKeyFliesToAndReadsAnOutOfRangeCountInRange) {
    struct Case {
        int32_t stored;
        size_t slot;
        int32_t read;
    };
    // Slots are numbered from 0, so the stored count is also the slot the next key flies to: with
    // 1 key it is slot 1. A full row has no fourth slot, so 3 and 4 both give slot 2. Counts read
    // back within 0 to 3, so 4 reads as 3 and -2 as 0.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 3}, {-2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        pref().set_key_count(c.stored);
        EXPECT_EQ(ui->GetKey(), ui->keys[c.slot].get());
        EXPECT_EQ(pref().key_count(), c.read);
        EXPECT_EQ(engine.store().find_int(pref_key::key_count), c.stored) << "a read leaves the store as it is";
    }
}

TEST_F(HomeController, AddKeyDataNeverHoldsMoreThanThree) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {2, 3}, {3, 3}, {7, 3}};
    for (auto [before, after] : cases) {
        pref().set_key_count(before);
        ui->AddKeyData();
        EXPECT_EQ(pref().key_count(), after) << before;
    }
}

TEST_F(HomeController, KeySlotsShowTheCollectedKeysAndHideForTheLuckyBox) {
    pref().set_key_count(2);
    ui->ReloadLevel();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(shown(ui->keys[i]));
        EXPECT_EQ(has_key_image(*ui->keys[i]), i < 2);
        EXPECT_EQ(has_empty_image(*ui->keys[i]), i >= 2);
    }
    pref().set_key_count(3);
    ui->AddKeyUI();
    EXPECT_TRUE(has_key_image(*ui->keys[2]));
    EXPECT_FALSE(has_empty_image(*ui->keys[2]));

    ui->ShowLuckyBox();
    EXPECT_TRUE(shown(ui->luckyBoxPopup->game_object()));
    for (auto& slot : ui->keys) EXPECT_FALSE(slot->active_self());
    ui->AddKeyUI();  // a key arriving meanwhile does not bring the row back
    for (auto& slot : ui->keys) EXPECT_FALSE(slot->active_self());
}

TEST_F(HomeController, AddCoinAmountFollowsTheLevelAndTheDearerPrice) {
    struct Case {
        int32_t level_number;
        int64_t amount;
        const char* label;
    };
    // The dearer price, 100, is multiplied by 2 at level 19, by 96 at 20 and 24 and by 1280 at 25.
    // Labels cut rather than round: 9,600 shows as +9K.
    const Case cases[] = {{19, 200, "+200"}, {20, 9'600, "+9K"}, {24, 9'600, "+9K"}, {25, 128'000, "+128K"}};
    battle->price_animal = 100;
    battle->price_human = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level_number);
        pref().set_level_unlock(c.level_number - 1);
        ui->UpdateAddCoinText();
        EXPECT_EQ(ui->coin_add_video, c.amount);
        EXPECT_EQ(ui->txt_add_coin->text(), c.label);
    }
    // A price near the top of the range saturates instead of wrapping negative.
    battle->price_animal = INT64_MAX / 100;
    // level_unlock is still 24 from the last row, level 25, where the factor is 1280. That
    // matters: INT64_MAX / 100 times 96, the factor at level 24, would still fit and never reach
    // saturation.
    ui->UpdateAddCoinText();
    EXPECT_EQ(ui->coin_add_video, INT64_MAX);
}

TEST_F(HomeController, AddCoinVideoPaysTheShownAmountOrSaysItFailed) {
    battle->price_animal = 500;
    pref().set_level_unlock(4);
    pref().set_long_coin(1'000);
    ui->UpdateAddCoinText();
    ASSERT_EQ(ui->coin_add_video, 1'000);

    ui->ShowAddCoin();
    watch_video();
    EXPECT_EQ(pref().long_coin(), 2'000);
    // The coins are stored at once; the counter needs 60 frames to reach them.
    steps(60);
    EXPECT_EQ(ui->panelMoney->pre_coin, 2'000) << "the counter counts to the new total";

    no_video();
    ui->ShowAddCoin();
    EXPECT_EQ(notice(), "Watch failed, try again!");
    EXPECT_FALSE(notice_success());
    watch_video();
    EXPECT_EQ(pref().long_coin(), 2'000);
}

TEST_F(HomeController, ReturnToTheBoardAppliesTheUnlockRules) {
    struct Case {
        int32_t level_unlock, animal_level, human_level;
        bool add_coin, wheel, card, summon;
    };
    // The add-coin button appears at index 3 but not at 2, the other three at 2 but not at 1. The
    // last row drops back from 3 to 1, so buttons already on screen must be hidden again.
    const Case cases[] = {
        {0, 1, 1, false, false, false, false},
        {2, 2, 1, false, true, true, true},
        {3, 1, 3, true, true, true, true},
        {1, 1, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level_unlock);
        pref().set_level_unlock(c.level_unlock);
        pref().set_animal_level(c.animal_level);
        pref().set_human_level(c.human_level);
        // Switched on by hand, so that the check below can only pass if ReloadLevel switches it
        // off.
        ui->btn_delete->set_active(true);
        ui->ReloadLevel();
        EXPECT_EQ(shown(ui->btn_add_coin), c.add_coin);
        EXPECT_EQ(shown(ui->btn_lucky_wheel), c.wheel);
        EXPECT_EQ(shown(ui->btn_card), c.card);
        EXPECT_EQ(shown(ui->btn_summon), c.summon);
        EXPECT_FALSE(shown(ui->btn_delete));
    }
}

TEST_F(HomeController, ReturnToTheBoardStoresTheTimeAndLabelsTheAddCoinButtonOneSecondLater) {
    battle->price_human = 300;
    pref().set_level_unlock(3);
    pref().set_login_time();
    // Moving the clock after the first store puts the two times ten minutes apart, so login_time
    // can equal now only if ReloadLevel stored it again.
    device().clock().advance_minutes(10);
    ui->ReloadLevel();
    EXPECT_EQ(pref().login_time(), pref().now_minutes());
    EXPECT_EQ(UIController::start_day_by_level, 3);
    steps(59);
    EXPECT_EQ(ui->txt_add_coin->text(), "+0");
    // The label changes on frame 60, one second after the return. Level index 3 pays twice the
    // dearer price: 2 x 300 = 600.
    steps(1);
    EXPECT_EQ(ui->txt_add_coin->text(), "+600");
}

TEST_F(HomeController, SummonTagShowsAfterAMergeAndGoesWhenTheShopIsOpened) {
    EXPECT_FALSE(ui->new_summon->active_self());
    ui->ShowNewSummonTag();
    EXPECT_TRUE(ui->new_summon->active_self());
    ui->ShowSummon();
    EXPECT_FALSE(ui->new_summon->active_self());
    ui->HideSummon();  // no summon shop yet: nothing to hide, nothing breaks
}

TEST_F(HomeController, ASecondControllerRemovesItselfAndTheFirstStays) {
    zg::GameObject* other = engine.create("SecondCanvas");
    other->add_component<UIController>();
    // Checked before any frame runs: the second controller must leave the static pointer alone
    // from the moment it is added. Its whole object then goes in the next step, not just the
    // component.
    EXPECT_EQ(UIController::instace, ui);
    steps(1);
    EXPECT_EQ(engine.find("SecondCanvas"), nullptr);
    EXPECT_EQ(UIController::instace, ui);
}

TEST_F(HomeController, NoticeGoesThroughTheBannerAndIsSkippedWithoutOne) {
    UIController::Notice("Not enough money", false);
    EXPECT_EQ(notice(), "Not enough money");
    engine.destroy(&noti().game_object());
    steps(1);
    UIController::Notice("Not enough money", false);  // no banner left: nothing happens
}

TEST(HomeCanvasScale, TallScreensFitTheWidthOthersTheHeight) {
    const struct {
        int w, h;
        float match;
    } cases[] = {{1080, 1920, 0.0f}, {1000, 1700, 0.0f}, {1000, 1699, 1.0f}, {1536, 2048, 1.0f}};
    // The border is a height of 1.7 times the width, itself included: 1700 / 1000 matches the
    // width (0), 1699 / 1000 the height (1).
    for (const auto& c : cases) {
        zg::EngineConfig config;
        config.screen_width = c.w;
        config.screen_height = c.h;
        zg::Engine engine(config);
        zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
        // 0.5 is neither expected result, so either one shows that adding the controller wrote the
        // value.
        canvas->set_match_width_or_height(0.5f);
        canvas->game_object().add_component<UIController>();
        EXPECT_EQ(canvas->match_width_or_height(), c.match) << c.w << "x" << c.h;
    }
}

}  // namespace

TEST_F(HomeController, EachVideoPaysOnceOrNotAtAllInEveryOrderTheNetworkReports) {
    struct Case {
        const char* name;
        std::optional<zg::AdOutcome> outcome;  // nullopt: no video loaded at all
        bool pays;
    };
    const Case cases[] = {
        {"reward, then close", zg::AdOutcome::Reward, true},
        {"close, then reward", zg::AdOutcome::RewardAfterClose, true},
        {"reward, then a late close", zg::AdOutcome::CloseAfterReward, true},
        {"close only", zg::AdOutcome::Close, false},
        {"fails to open", zg::AdOutcome::Fail, false},
        {"no video", std::nullopt, false},
    };
    battle->price_animal = 500;
    pref().set_level_unlock(4);
    pref().set_long_coin(1'000);
    ui->UpdateAddCoinText();
    ASSERT_EQ(ui->coin_add_video, 1'000);
    int64_t expected = 1'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set again for each row, since an earlier row may have used up or withdrawn
        // the video.
        AdsAdapter::instance->rewardedAd = true;
        steps(3);  // the next video loads
        if (c.outcome)
            ads().set_next_outcome(*c.outcome);
        else
            no_video();
        // The network's counter runs on through all the rows, so each row compares the difference.
        const int rewards_before = ads().rewards_given();
        ui->ShowAddCoin();
        // Two seconds leave room for a reward or a close that arrives late, and for the counter's
        // 60 frames.
        steps(120);
        if (c.pays) expected += 1'000;
        EXPECT_EQ(pref().long_coin(), expected);
        EXPECT_EQ(ui->panelMoney->pre_coin, expected) << "the screen shows what is stored";
        EXPECT_EQ(ads().rewards_given() - rewards_before, c.pays ? 1 : 0);
    }
}
