// Prices, the buy buttons' looks, every way of buying, the refusals and their notices, and the
// start of the fight.
#include <climits>
#include <string>
#include <vector>

#include "battle/unit_price.h"
#include "battle_fixture.h"
#include "core/board_size.h"
#include "ui/Utils.h"

using namespace battle_test;

namespace {

// One e6 melee unit on cell 7. Tests that use it start with one ally, so army sizes below count
// from one.
const char* kOneStrongUnit = R"({"positions":[{"type":0,"evolution":5,"index_pos":7}]})";

// Fixture for the purchase tests. The stored player is set up first and the board is built over
// it; changes to the store after that reach the prices and buttons only through UpdatePrice() or
// UpdateButtonBuy().
class LevelBuy : public BattleFixture {
protected:
    // The level played is level_index + 1. Gems are not touched here, so a test that needs them
    // sets them itself, before or after this call.
    void board(int level_index, int64_t coins, const char* team = kOneStrongUnit) {
        prefs().set_level_unlock(level_index);
        prefs().set_animal_level(3);
        prefs().set_human_level(3);
        prefs().set_current_team(team);
        prefs().set_long_coin(coins);
        boot();
    }
    // Places e1 ranged units in cell order until only `free_cells` cells are open, counting the
    // open cells anew on each pass. With the one stored unit on a board of 15 and 2 cells to
    // leave, it places 12. Each one is saved and counted like a purchase, so the ranged counter
    // rises too. If no more than that many cells are open already, nothing is placed.
    void fill_board_but(int free_cells) {
        for (int k = 0; k<kBoardCellCount&& static_cast<int>(lc->GetGridAvailable().size())> free_cells; ++k)
            if (!ally_on(k)) place(k, animal_type::human, ::evolution::e1);
    }
};

TEST_F(LevelBuy, PricesFollowLevelsCountersAndTheLevelBonusInSixtyFourBits) {
    board(0, 0);
    struct Case {
        int level_unlock, animal_level, count;
        int64_t price;
        const char* text;
    };
    // A price is 2^(unit level + bonus) + count * count * 20, then rounded down for display. The
    // bonus grows with the unlocked level: 0 gives 0, 8 gives 1, 11 gives 2 and 25 gives 3. A
    // count of 1 is the exception, without its 20 coins.
    const Case cases[] = {
        {8, 3, 4, 336, "336"},                                              // 2^(3+1) + 4*4*20
        {25, 10, 30, 26'000, "26K"},                                        // 2^13 + 18,000 = 26,192, cut to thousands
        {0, 1, 1, 2, "2"},                                                  // the first purchase after the free unit
        {0, 1, 0, 2, "2"},                                                  // 2^1 + 0
        {11, 1, 2, 88, "88"},                                               // 2^(1+2) + 80
        {0, 1, 50'000, 50'000'000'000, "50B"},                              // 50,000^2 * 20 wraps in 32 bits
        {40, 30, INT_MAX, Utils::GetNumberAround(kMaxUnitPrice), nullptr},  // capped, never negative
        {25, INT_MAX, 0, 262'000, nullptr},  // a corrupt level reads as the top one, 15: 2^(15+3), cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        prefs().set_level_unlock(c.level_unlock);
        prefs().set_animal_level(c.animal_level);
        prefs().set_human_level(c.animal_level);
        prefs().set_animal_spawn_count(c.count);
        // The count of 1 is a case for the melee price only: the ranged counter is put at 0 and
        // its price is not compared.
        prefs().set_human_spawn_count(c.count == 1 ? 0 : c.count);
        lc->UpdatePrice();
        EXPECT_EQ(lc->price_animal, c.price);
        if (c.count != 1) {
            EXPECT_EQ(lc->price_human, c.price);
        }
        if (c.text) {
            EXPECT_EQ(lc->txt_animal->text(), c.text);
        }
        // A product that wrapped could turn negative, so the e7 bundle's price has to stay
        // positive even for the capped unit price.
        EXPECT_GT(lc->animalPrice7(), 0);
    }
}

TEST_F(LevelBuy, ACoinPurchaseChargesTheShownPriceAndShowsTheNextOneAfterTheFollowingPurchase) {
    board(5, 10'000);
    prefs().set_animal_spawn_count(4);
    lc->UpdatePrice();
    // Kept in a variable because both purchases are charged this same 328, leaving 9,344 of the
    // 10,000 coins. Only the second purchase brings the price to 8 + 500 = 508.
    const int64_t p4 = lc->price_animal;
    ASSERT_EQ(p4, 8 + 4 * 4 * 20);
    lc->BuyAnimal();
    EXPECT_EQ(prefs().long_coin(), 10'000 - p4);
    EXPECT_EQ(prefs().animal_spawn_count(), 5);
    EXPECT_EQ(lc->price_animal, p4) << "the price shown was computed before the unit was counted";
    lc->BuyAnimal();
    EXPECT_EQ(prefs().long_coin(), 10'000 - 2 * p4);
    EXPECT_EQ(lc->price_animal, 8 + 5 * 5 * 20);
    EXPECT_EQ(lc->allies.size(), 3u);
    EXPECT_EQ(stored_team().size(), 3u);
}

TEST_F(LevelBuy, BundlesAreOfferedExactlyAtFortyEightAndSixHundredFortyTimesThePrice) {
    board(5, 0);
    const int64_t price = lc->price_animal;
    ASSERT_GT(price, 0);
    struct Case {
        int64_t coins;
        bool bundle, e4, e7;
    };
    // Each threshold is tried at its exact value and one coin below. For a price of 8 they would
    // be 384 and 5,120 coins; from the upper one on, the e7 picture replaces the e4 one.
    const Case cases[] = {
        {price * 48 - 1, false, false, false},
        {price * 48, true, true, false},
        {price * 640 - 1, true, true, false},
        {price * 640, true, false, true},
    };
    // Coins granted by a video or a reward refresh the buttons without a price update: the
    // label still says what a press charges.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        prefs().set_long_coin(c.coins);
        lc->UpdateButtonBuy();
        EXPECT_EQ(lc->buy_animal2->active_self(), c.bundle);
        // Picture and label are checked only while the bundle button is up.
        if (c.bundle) {
            EXPECT_EQ(lc->i_animal4->active_self(), c.e4);
            EXPECT_EQ(lc->i_animal7->active_self(), c.e7);
            EXPECT_EQ(lc->txt_animal2->text(), Utils::GetNumberAroundString(price * (c.e7 ? 640 : 48)));
        }
    }
    // At x640 the bundle is an e7 unit for 640 times the price.
    prefs().set_long_coin(price * 640);
    lc->UpdatePrice();
    lc->BuyAnimal2();
    // The coins were set to exactly 640 prices, so a correct charge leaves zero.
    EXPECT_EQ(prefs().long_coin(), 0);
    ASSERT_EQ(lc->allies.size(), 2u);
    // The new unit is added at the end of the list, behind the stored e6.
    EXPECT_EQ(lc->allies[1]->evolution, ::evolution::e7);
}

TEST_F(LevelBuy, TheFirstLessonsRangedPurchaseIsFreeAndSetsBothPricesToTwo) {
    // boot() without board() leaves the store empty, which makes this a new player's first load
    // and starts the lesson.
    boot();
    seconds(0.5);
    EXPECT_EQ(lc->price_human, 0);
    lc->BuyBow();
    // The price was 0, so the 30 coins a new player holds are untouched.
    EXPECT_EQ(prefs().long_coin(), 30);
    ASSERT_NE(ally_on(1), nullptr) << "the first ranged unit stands beside the first melee unit";
    EXPECT_EQ(lc->price_animal, 2);
    EXPECT_EQ(lc->price_human, 2);
    for (const auto* b : {&lc->buy_animal, &lc->buy_human, &lc->buy_animal2, &lc->buy_human2})
        EXPECT_FALSE((*b)->active_self()) << "the first two levels show only the lesson's button";
}

TEST_F(LevelBuy, AVideoForFourUnitsWithTwoFreeCellsPlacesTwoAndFillsTheBoard) {
    board(5, 0);
    fill_board_but(2);
    // Four units are asked for with 13 on the board; the two that fit are placed and saved, and
    // the other two are dropped without undoing the first two.
    lc->SpawnMultipleAlly(animal_type::animal, ::evolution::e1, 4);
    EXPECT_TRUE(lc->GetGridAvailable().empty());
    EXPECT_EQ(lc->allies.size(), 15u);
    EXPECT_EQ(stored_team().size(), 15u);
    // On a full board this text takes the place of both looks of the buy button, the affordable
    // and the unaffordable one.
    EXPECT_TRUE(lc->txt_all_positio_filled->active_self());
    EXPECT_FALSE(lc->buy_animal->active_self());
    EXPECT_FALSE(lc->notbuy_animal->active_self());
}

TEST_F(LevelBuy, ARefusedActionSaysWhyAndChangesNothing) {
    struct Case {
        const char* expected;
        int64_t coins;
        int32_t gems;
        int free_cells;
        // A plain function pointer is enough, since the lambdas capture nothing and get the board
        // as an argument.
        void (*act)(LevelControl&);
    };
    // Each row leaves one reason to refuse. The purchase on the full board has 10,000 gems, so
    // that only the missing space can stop it.
    const Case cases[] = {
        {"Not enough money", 5, 0, 10, [](LevelControl& l) { l.BuyAnimal(); }},
        {"Not enough money", 5, 0, 10, [](LevelControl& l) { l.BuyBow2(); }},
        {"Not enough gem", 0, 1, 10, [](LevelControl& l) { l.BuyAnimalGem(5); }},
        {"Lack of space", 0, 10'000, 0, [](LevelControl& l) { l.BuyBowGem(1); }},
        {"Watch failed, try again!", 0, 0, 10, [](LevelControl& l) { l.BuyAnimalByAds(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new engine for each case, so that no notice, coins or units carry over from the one
        // before.
        engine = std::make_unique<zg::Engine>();
        prefs().set_gem(c.gems);
        board(5, c.coins);
        fill_board_but(c.free_cells);
        // Taken after the filling, which itself changes the saved team; from here on only the
        // refused action could alter it.
        const std::vector<std::string> team = stored_team();
        c.act(*lc);
        frames(2);
        EXPECT_EQ(notice(), c.expected);
        EXPECT_EQ(prefs().long_coin(), c.coins);
        EXPECT_EQ(prefs().gem(), c.gems);
        EXPECT_EQ(stored_team(), team);
    }
}

TEST_F(LevelBuy, StartingNeedsAnAllyAndAFinishedLessonThenTurnsTheCameraToTheFight) {
    board(5, 0);
    // The stored unit is the only one, so removing it empties the army.
    lc->RemoveAlly(*ally_on(7));
    ASSERT_TRUE(lc->allies.empty());
    lc->StartBattle();
    EXPECT_EQ(notice(), "Drop an ally");
    EXPECT_TRUE(lc->start_ui->active_self());

    place(7, animal_type::animal, ::evolution::e3);
    // The lesson flag is set by hand to reach the second refusal; with a unit placed, the first no
    // longer applies.
    lc->tutorial->in_tutorial = true;
    lc->StartBattle();
    EXPECT_EQ(notice(), "Follow the hand instructions");
    EXPECT_FALSE(lc->allies[0]->start_attack);

    lc->tutorial->in_tutorial = false;
    lc->StartBattle();
    EXPECT_TRUE(lc->allies[0]->start_attack);
    // The total is the sum of full health, `hp` and not `curhp`, over the level's enemies.
    int32_t hp = 0;
    for (const auto& e : lc->enemies) hp += e->hp;
    EXPECT_EQ(lc->total_enemy_hp, hp);
    EXPECT_FALSE(lc->start_ui->active_self());
    EXPECT_FALSE(lc->grid->grid_obj->active_self());
    EXPECT_TRUE(lc->btn_add_ally_in_battle->active_self());
    // After a second the camera must have arrived. Position is compared to 0.0001 units, the
    // angles more loosely, to 0.01 degrees.
    seconds(1.0);
    EXPECT_LT(glm::distance(lc->camera->transform().position(), zg::Vec3(0.0f, 16.76f, -11.09f)), 1e-4f);
    EXPECT_LT(glm::distance(lc->camera->transform().euler_angles(), zg::Vec3(60.0f, 0.0f, 0.0f)), 1e-2f);
}

}  // namespace
