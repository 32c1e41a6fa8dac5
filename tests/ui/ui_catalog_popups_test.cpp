// The summon shop and the unit dictionary: which rows show for the evolutions reached, what each
// row reads, where the summon marker sits, the tabs, and that a row out of reach sells nothing.
#include "home_controller_fixture.h"
#include "platform/ui/rect_transform.h"
#include "ui/DictionaryPopup.h"
#include "ui/SummonPopup.h"

namespace {

using CatalogPopups = HomeControllerTest;

// Returns ascending positions. It reads each row's own active flag, so a hidden parent does not
// change the result.
std::vector<size_t> shown_rows(const std::vector<zg::Ref<zg::GameObject>>& rows) {
    std::vector<size_t> out;
    for (size_t p = 0; p < rows.size(); ++p)
        if (rows[p]->active_self()) out.push_back(p);
    return out;
}

TEST_F(CatalogPopups, SummonShopOffersReachedEvolutionsHighestOnTopWithTheMarkerOnIt) {
    struct Case {
        int32_t reached;
        size_t first_row;  // rows first_row..14 are shown, the marker on first_row
    };
    // The first shown row is 15 minus the evolution reached: 1 gives row 14, 6 gives row 9 and 15
    // gives row 0, which covers both ends of the list.
    for (const Case c : {Case{1, 14}, Case{6, 9}, Case{15, 0}}) {
        SCOPED_TRACE(c.reached);
        pref().set_animal_level(c.reached);
        // Stays at 1 in all the cases, so the human list must keep showing row 14 alone while the
        // animal list grows.
        pref().set_human_level(1);
        SummonPopup& shop = static_cast<SummonPopup&>(*ui->summonPopup);
        ui->ShowSummon();
        ASSERT_EQ(shop.animal_items.size(), 15u);
        std::vector<size_t> expected;
        for (size_t p = c.first_row; p < 15; ++p) expected.push_back(p);
        EXPECT_EQ(shown_rows(shop.animal_items), expected);
        EXPECT_EQ(shown_rows(shop.human_items), std::vector<size_t>{14});
        for (size_t p = 0; p < 15; ++p) {
            EXPECT_EQ(shop.animal_summons[p]->active_self(), p == c.first_row) << p;
            EXPECT_EQ(shop.human_summons[p]->active_self(), p == 14) << p;
        }
        // The offers close up from the top of the list, highest first, as the dictionary's rows
        // stand: the first shown row takes the top place.
        const auto y_of = [&](size_t p) {
            return shop.animal_items[p]->get_component<zg::RectTransform>()->anchored_position().y;
        };
        // A larger y is higher up. With one evolution reached there is no pair to compare, and the
        // check against the top place below carries that case alone.
        for (size_t p = c.first_row; p + 1 < 15; ++p) EXPECT_GT(y_of(p), y_of(p + 1)) << p;
        // The dictionary's first row serves as the measure of the top place, so the test holds no
        // layout numbers of its own.
        const zg::GameObject& top = *static_cast<DictionaryPopup&>(*ui->dictionaryPopup).animal_items[0];
        EXPECT_EQ(y_of(c.first_row), top.get_component<zg::RectTransform>()->anchored_position().y);
        // Closes the shop so that the next case opens it afresh with its own level.
        shop.game_object().set_active(false);
    }
}

TEST_F(CatalogPopups, BothCatalogsReadTheTableInTheShortFormatAndTheGemPriceInFull) {
    dic_item& row = data.content.units.animal_levels[4];
    // Edited after the screen was built, so the popups have to take these values when they are
    // shown. In order: name, damage, health and gem price.
    row = {"Tusker", 678, 12'345, 1'500};
    pref().set_animal_level(5);
    ui->ShowSummon();
    SummonPopup& shop = static_cast<SummonPopup&>(*ui->summonPopup);
    // The shop lists the highest evolution first, so index 4 lands on row 15 - 1 - 4 = 10. The
    // dictionary runs the other way and uses index 4 directly.
    const size_t p = 15 - 1 - 4;  // evolution index 4 counted from the top
    // 12'345 is shortened to whole thousands, while the gem price of 1'500 below must keep all its
    // digits.
    EXPECT_EQ(shop.animal_hps[p]->text(), "12K");
    EXPECT_EQ(shop.animal_damages[p]->text(), "678");
    EXPECT_EQ(shop.animal_gems[p]->text(), "1500");
    EXPECT_EQ(shop.animal_names[p]->text(), "Tusker");

    ui->ShowDictionary();
    DictionaryPopup& dict = *ui->dictionaryPopup;
    EXPECT_EQ(dict.animal_hps[4]->text(), "12K");
    EXPECT_EQ(dict.animal_names[4]->text(), "Tusker");
    // Out of reach: the stats are there under the lock, the name is not.
    EXPECT_EQ(dict.animal_hps[5]->text(), Utils::GetNumberAroundString(data.content.units.animal_levels[5].hp));
    // Index 5 is evolution 6, the first one past the level of 5 set above.
    EXPECT_EQ(dict.animal_names[5]->text(), "LOCKED");
}

TEST_F(CatalogPopups, DictionaryLocksEverythingPastTheEvolutionsReached) {
    // The two kinds get different levels so that mixing them up would show. Row p holds evolution
    // p + 1 and is open while p is below the level: one animal row, and human rows 0 to 3.
    pref().set_animal_level(1);
    pref().set_human_level(4);
    ui->ShowDictionary();
    DictionaryPopup& dict = *ui->dictionaryPopup;
    for (size_t p = 0; p < 15; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(dict.animal_locks[p]->active_self(), p >= 1);
        EXPECT_EQ(dict.animal_unlocks[p]->active_self(), p < 1);
        EXPECT_EQ(dict.human_locks[p]->active_self(), p >= 4);
        EXPECT_EQ(dict.human_names[p]->text(), p < 4 ? data.content.units.human_levels[p].name : "LOCKED");
    }
}

TEST_F(CatalogPopups, TabsShowOneKindAtATimeAndTheCardButtonOpensTheDictionary) {
    pref().set_animal_level(2);
    // Brings the home screen in line with the level just stored; the card button must be visible
    // before it can be tapped.
    ui->ReloadLevel();
    ASSERT_TRUE(shown(ui->btn_card));
    tap(*ui->btn_card);
    DictionaryPopup& dict = *ui->dictionaryPopup;
    EXPECT_TRUE(dict.game_object().active_self());
    dict.ShowHuman();
    EXPECT_EQ(std::make_pair(dict.animal->active_self(), dict.human->active_self()), std::make_pair(false, true));
    EXPECT_TRUE(dict.img_active_human->active_self());
    EXPECT_FALSE(dict.img_active_animal->active_self());
    // The enemy tab shows neither list and has both img_active objects on, a combination that
    // neither of the other two tabs produces.
    dict.ShowEnemy();
    EXPECT_EQ(std::make_pair(dict.animal->active_self(), dict.human->active_self()), std::make_pair(false, false));
    EXPECT_TRUE(dict.img_active_human->active_self() && dict.img_active_animal->active_self());
    dict.ShowAnimal();
    EXPECT_EQ(std::make_pair(dict.animal->active_self(), dict.human->active_self()), std::make_pair(true, false));

    dict.Hide();
    // 17 frames at 1/60 s are about 0.283 s, just short of the 0.3 s; the two further frames make
    // about 0.317 s. Frame 18 falls right on the limit, where rounding could decide, so it is not
    // tested.
    steps(17);
    EXPECT_TRUE(dict.game_object().active_self()) << "closing takes 0.3 s";
    steps(2);
    EXPECT_FALSE(dict.game_object().active_self());
}

TEST_F(CatalogPopups, ARowPastTheEvolutionsReachedSellsNothing) {
    pref().set_animal_level(3);
    // More than enough gems, so being unable to pay cannot be the reason that nothing is sold.
    pref().set_gem(1'000'000);
    ui->ShowSummon();
    SummonPopup& shop = static_cast<SummonPopup&>(*ui->summonPopup);
    shop.SummonAnimal(0);   // evolution 15, not reached
    // The list has 15 rows, so the index must be turned down before it is used to look anything
    // up.
    shop.SummonAnimal(99);  // no such row
    EXPECT_EQ(pref().gem(), 1'000'000);
    // Checked along with the gems, so that a unit handed out for free would fail the test too.
    EXPECT_TRUE(battle->currentTeam.positions.empty());
}

}  // namespace
