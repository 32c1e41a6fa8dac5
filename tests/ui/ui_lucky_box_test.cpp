// The lucky box: prizes from the prices, opening chests with keys, and three keys for a video.
#include <set>

#include "home_controller_fixture.h"
#include "ui/LuckyBoxPopup.h"

namespace {

// open_with() stores the key count first and switches the popup off before Show(), so a test can
// open it repeatedly and get a new deal. An open chest is recognised by its hidden chest picture,
// a spent key by the first child of its slot being active.
class LuckyBoxTest : public HomeControllerTest {
protected:
    LuckyBoxPopup& box() { return *ui->luckyBoxPopup; }
    void open_with(int32_t keys) {
        pref().set_key_count(keys);
        box().game_object().set_active(false);
        box().Show();
    }
    bool opened(size_t i) { return !box().chestImg[i]->active_self(); }
    bool used(size_t slot) { return box().arrayKeys[slot]->child(0)->active_self(); }
};

TEST_F(LuckyBoxTest, PrizesAreTheSmallerPriceStepTimesOneToFour) {
    struct Case {
        int64_t price_animal, price_human, step;
    };
    // The steps fit a tenth of the smaller price, cut down to whole hundreds and at least 100. So
    // 12,345 gives 1,234 and then 1,200, 7,999 gives 799 and then 700, and 999 gives 99, which
    // would cut to 0 and becomes 100.
    const Case cases[] = {{999, 50'000, 100}, {50'000, 12'345, 1'200}, {0, 0, 100}, {7'999, 8'000, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        battle->price_animal = c.price_animal;
        battle->price_human = c.price_human;
        std::set<int64_t> seen;
        // Forty deals of three chests give 120 prizes. If the four factors are equally likely and
        // independent, missing one of them is practically impossible, so the check on the whole
        // set below does not fail by chance.
        for (int round = 0; round < 40; ++round) {
            open_with(3);
            ASSERT_EQ(box().coin_rewards.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                const int64_t prize = box().coin_rewards[i];
                // Divisible by the step and between one and four steps leaves four values: for a
                // step of 1,200 these are 1,200, 2,400, 3,600 and 4,800.
                EXPECT_EQ(prize % c.step, 0);
                EXPECT_GE(prize, c.step);
                EXPECT_LE(prize, 4 * c.step);
                EXPECT_EQ(box().cointTxt[i]->text(), Utils::GetNumberAroundString(prize));
                EXPECT_FALSE(box().cointTxt[i]->game_object().active_self());
                EXPECT_FALSE(box().coinImg[i]->active_self());
                seen.insert(prize / c.step);
            }
        }
        EXPECT_EQ(seen, (std::set<int64_t>{1, 2, 3, 4})) << "every factor is dealt";
    }
}

TEST_F(LuckyBoxTest, EachKeyOpensOneChestAndPaysItsPrize) {
    pref().set_long_coin(1'000);
    open_with(3);
    int64_t expected = 1'000;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Keys are spent from the last slot down: chest 0 uses slot 2, chest 1 slot 1 and chest 2
        // slot 0.
        EXPECT_FALSE(used(2 - i));
        box().OpenBox(static_cast<int32_t>(i));
        expected += box().coin_rewards[i];
        EXPECT_TRUE(opened(i));
        EXPECT_TRUE(box().coinImg[i]->active_self());
        EXPECT_TRUE(box().cointTxt[i]->game_object().active_self());
        EXPECT_EQ(pref().key_count(), static_cast<int32_t>(2 - i));
        EXPECT_TRUE(used(2 - i)) << "the slot of the key just used";
        EXPECT_EQ(pref().long_coin(), expected);
    }
    // The stored coins are right at once, but the money panel is compared only after 70 frames.
    steps(70);
    EXPECT_EQ(ui->panelMoney->pre_coin, expected);
    // All keys are spent by now, so the call ends in the notice. Index 3 lies past the three
    // chests, 0 to 2.
    box().OpenBox(3);
    EXPECT_EQ(notice(), "Collect more keys");
    EXPECT_FALSE(notice_success());
}

TEST_F(LuckyBoxTest, ChestsAndButtonsAnswerTaps) {
    open_with(1);
    steps(15);
    tap(*box().chestImg[2]);
    EXPECT_TRUE(opened(2));
    tap(find("btn_get_more_key"));
    watch_video();
    EXPECT_EQ(pref().key_count(), 3);
    tap(*box().main->find("btn_close"));
    steps(6);
    EXPECT_FALSE(box().game_object().active_self());
}

TEST_F(LuckyBoxTest, AnOpenChestCostsNoKeyAndWithoutKeysNothingOpens) {
    open_with(2);
    box().OpenBox(1);
    // The amount is noted after the first opening has paid, so a second payment for the same chest
    // would show.
    const int64_t coins = pref().long_coin();
    box().OpenBox(1);
    EXPECT_EQ(pref().key_count(), 1);
    EXPECT_EQ(pref().long_coin(), coins);
    EXPECT_EQ(notice(), "");

    open_with(0);
    box().OpenBox(0);
    EXPECT_EQ(notice(), "Collect more keys");
    EXPECT_FALSE(opened(0));
    EXPECT_EQ(pref().key_count(), 0);
}

TEST_F(LuckyBoxTest, VideoGivesThreeKeysNotMore) {
    open_with(3);
    box().OpenBox(0);
    box().OpenBox(1);
    // One key is still held when the video pays. Adding three would make four, so the 3 expected
    // below shows that the count is filled up to the limit.
    ASSERT_EQ(pref().key_count(), 1);
    box().GetKeysADS();
    watch_video();
    EXPECT_EQ(pref().key_count(), 3);
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(used(slot)) << slot;
    box().OpenBox(2);
    EXPECT_EQ(pref().key_count(), 2);

    no_video();
    box().GetKeysADS();
    EXPECT_EQ(notice(), "Watch failed, Try again!");
    EXPECT_EQ(pref().key_count(), 2);
}

// The offer depends on keys held against chests still shut: 3 against 3 and 0 against 0 hide it, 1
// against 3 shows it. After the video it is 3 against 3, then 2 against 2, and it stays hidden.
TEST_F(LuckyBoxTest, MoreKeysAreOfferedOnlyWhileTheKeysHeldCannotOpenEveryShutChest) {
    open_with(3);
    EXPECT_FALSE(shown(box().btn_get_more_key)) << "three keys for three chests";
    box().OpenBox(0);
    box().OpenBox(1);
    box().OpenBox(2);
    EXPECT_FALSE(shown(box().btn_get_more_key)) << "every chest is open: keys would open nothing";

    open_with(1);  // from the home screen, with one key
    EXPECT_TRUE(shown(box().btn_get_more_key));
    box().GetKeysADS();
    watch_video();
    EXPECT_FALSE(shown(box().btn_get_more_key)) << "now the keys open every chest";
    box().OpenBox(0);
    EXPECT_FALSE(shown(box().btn_get_more_key));
}

TEST_F(LuckyBoxTest, KeyCountIsReadThroughTheHomeScreen) {
    pref().set_key_count(2);
    EXPECT_EQ(LuckyBoxPopup::key_count(), 2);
    // Nine is stored as 3, the number of slots.
    LuckyBoxPopup::set_key_count(9);
    EXPECT_EQ(pref().key_count(), 3);
}

}  // namespace
