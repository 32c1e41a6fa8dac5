// The bonus merge level on the real board: the row merged by one stroke, the merged unit's
// evolution and its arrival a second later, the start refused until then, the fight to its end
// with its coins, the result that keeps the level, and a second play starting afresh. Also the
// summon shop buying through the battle.
#include "battle/LevelBonus.h"
#include "battle_fixture.h"
#include "framework/ObjectPool.h"
#include "platform/anim/line_renderer.h"
#include "platform/input.h"
#include "ui/BonusLevelPopup.h"
#include "ui/SummonPopup.h"
#include "ui/WinPopup.h"

namespace {

using battle_test::BattleFixture;

// Fixture for the bonus level tests: a stored player at level 7 with one melee unit on cell 2,
// plus helpers that reach the row of units and stroke over it with the same queued input that a
// drag uses.
class BonusLevelTest : public BattleFixture {
protected:
    void SetUp() override {
        // Stored values go in before boot(), which loads them into the board. An unlock value of 6
        // gives a current level of 7, the pair that the end of the fight is checked against.
        prefs().set_level_unlock(6);
        prefs().set_current_team(R"({"positions":[{"type":0,"evolution":0,"index_pos":2}]})");
        prefs().set_long_coin(100);
        // Prices of a few thousand coins, so each bonus hit pays a good part of one.
        prefs().set_animal_spawn_count(10);
        prefs().set_human_spawn_count(10);
        boot();
        // With 10 purchases counted, the counter part of the price alone is 10 * 10 * 20 = 2,000,
        // so both prices must clear this bound.
        ASSERT_GT(std::min(lc->price_animal, lc->price_human), 1'000);
    }
    LevelBonus& bonus() { return *LevelBonus::instance; }
    zg::Vec2 finger_on(const Ally& a) { return screen_of(a.transform().position() + zg::Vec3(0, 0.6f, 0)); }
    // The finger down on the first of `units`, over each of the others for two frames, then up.
    void swipe(const std::vector<Ally*>& units) {
        // `units` must not be empty, since the press lands on its first entry. Frames run after
        // each queued position so that the board sees the finger over that unit before the next
        // move is queued.
        zg::Input& input = engine->input();
        input.queue_press(finger_on(*units.front()));
        frames(2);
        for (size_t i = 1; i < units.size(); ++i) {
            input.queue_move(finger_on(*units[i]));
            frames(2);
        }
        input.queue_release();
        frames(1);
    }
    // Raw pointers in the order of the bonus level's own list, so units[0] is one end of the row.
    // Take the list after GoBonusLevel() and a frame; a new play needs a new call.
    std::vector<Ally*> row() {
        std::vector<Ally*> out;
        for (const auto& a : bonus().allies) out.push_back(a.get());
        return out;
    }
};

TEST_F(BonusLevelTest, RowLengthGivesTheMergedEvolution) {
    // The pairs sit on both sides of each step: 4 units still give 5 while 5 units give 6, and 12
    // units reach 10, which 30 units do not pass.
    const std::pair<size_t, int32_t> cases[] = {{0, 4}, {1, 4}, {2, 5},  {4, 5},  {5, 6},   {6, 7},  {7, 7},
                                                {8, 8}, {9, 8}, {10, 9}, {11, 9}, {12, 10}, {30, 10}};
    for (auto [n, e] : cases) EXPECT_EQ(LevelBonus::MergedEvolution(n), e) << n;
}

TEST_F(BonusLevelTest, OneStrokeMergesTheRowAndTheMergedUnitWinsTheFight) {
    // Read before entering, because the play is counted on entry and not when the fight ends.
    const int32_t played = prefs().play_bonus_level_count();
    lc->GoBonusLevel();
    frames(1);
    ASSERT_TRUE(LevelBonus::playing());
    EXPECT_EQ(prefs().play_bonus_level_count(), played + 1);
    EXPECT_TRUE(lc->allies.empty()) << "the row is not the battle's army";
    EXPECT_FALSE(lc->enemies.empty());
    const std::vector<Ally*> units = row();
    ASSERT_GE(units.size(), 5u);

    lc->StartBattle();
    EXPECT_EQ(notice(), "Drag to merge all allies");

    // A stroke that misses the end of the row, touching its third unit twice and going backwards:
    // the line follows the touches, one point a unit.
    swipe({units[2], units[1], units[0], units[1]});
    EXPECT_FALSE(bonus().Merged());
    // Four touches leave three entries, in the order 2, 1, 0: coming back to units[1] adds neither
    // an entry nor a point. The line also outlives the release that ends swipe().
    ASSERT_EQ(bonus().line_allies.size(), 3u);
    EXPECT_EQ(bonus().line_allies[0].get(), units[2]);
    EXPECT_EQ(bonus().line_allies[2].get(), units[0]);
    ASSERT_EQ(bonus().renderer->position_count(), 3);
    EXPECT_FLOAT_EQ(bonus().renderer->position(0).x, units[2]->transform().position().x);

    // This stroke starts on units[2] and never touches the first two units, yet the whole row is
    // merged: the evolution is checked against units.size(), and the first two must be hidden as
    // well.
    std::vector<Ally*> rest(units.begin() + 2, units.end());
    swipe(rest);
    ASSERT_TRUE(bonus().Merged());
    EXPECT_EQ(bonus().renderer->position_count(), 0);
    EXPECT_FALSE(bonus().hand->active_self());
    // Merged() is already true here, but lc->allies is still empty, so the start is refused with
    // the notice for an army without units instead of the one about dragging.
    lc->StartBattle();
    EXPECT_EQ(notice(), "Drop an ally") << "the merged unit arrives a second after the merge";
    seconds(1.0);
    ASSERT_EQ(lc->allies.size(), 1u);
    Ally& giant = *lc->allies[0];
    EXPECT_EQ(giant.animalType, animal_type::animal);
    EXPECT_EQ(evolution_number(giant.evolution), LevelBonus::MergedEvolution(units.size()));
    // Together with the second above this makes 2.1 s, just past the 2 s the row takes to gather
    // and hide.
    seconds(1.1);
    for (Ally* a : units) EXPECT_FALSE(a->game_object().active_self()) << "gathered and hidden after 2 s";

    // Taken before the start, because each hit pays straight into the stored coins.
    const int64_t coins_before = prefs().long_coin();
    // The cast cuts the fraction off: a price of 2,000 would pay 909 a hit. The modulo check below
    // needs this exact whole number.
    const int64_t per_hit = static_cast<int64_t>(static_cast<float>(std::min(lc->price_animal, lc->price_human)) /
                                                 2.2f);
    lc->StartBattle();
    // The loop ends with the fight or after 7,200 frames, two minutes of game time; a fight that
    // never ends then fails the assertion below instead of hanging the test.
    for (int i = 0; i < 60 * 120 && lc->winstatus == winstatus::none; ++i) frames(1);
    ASSERT_EQ(lc->winstatus, winstatus::win) << "allies take no damage in a bonus level";
    EXPECT_EQ(giant.curhp, giant.hp);
    EXPECT_GT(lc->coin, 0);
    EXPECT_EQ(lc->coin % per_hit, 0) << "every hit pays min(price) / 2.2";
    EXPECT_EQ(prefs().long_coin(), coins_before + lc->coin) << "stored hit by hit";

    // The result keeps the level and brings the normal board back.
    WinPopup& result = *UIController::instace->winPopup;
    for (int i = 0; i < 60 * 5 && !result.game_object().active_self(); ++i) frames(1);
    ASSERT_TRUE(result.game_object().active_self());
    EXPECT_EQ(result.txt_x10->text(), "Watch the video to get billion coins x100");
    result.Next();
    seconds(0.7);
    EXPECT_FALSE(LevelBonus::playing());
    EXPECT_EQ(prefs().level_unlock(), 6);
    EXPECT_EQ(lc->cur_level, 7);
    // The merged unit never entered the saved team: the board again holds just the unit stored in
    // SetUp().
    EXPECT_EQ(board_team(), std::vector<std::string>{"0:0@2"});
}

TEST_F(BonusLevelTest, ASecondPlayReturnsTheFirstMergedUnitAndStartsTheBoardAfresh) {
    lc->GoBonusLevel();
    frames(1);
    swipe(row());
    seconds(1.1);
    ASSERT_EQ(lc->allies.size(), 1u);
    // Kept across the second play to check what became of the first merged unit. The object can
    // still be read then because it is switched off and not destroyed.
    zg::GameObject* first = bonus().ally_merged.get();
    ASSERT_NE(first, nullptr);
    lc->StartBattle();
    // Three seconds of fighting give the enemies time to lose health, so that the check for full
    // health further down means something.
    seconds(3.0);

    lc->EndBonusLevel();
    lc->GoBonusLevel();
    frames(1);
    EXPECT_FALSE(first->active_self()) << "back in the pool";
    EXPECT_FALSE(bonus().Merged());
    EXPECT_TRUE(bonus().line_allies.empty());
    EXPECT_TRUE(lc->allies.empty());
    for (const auto& e : lc->enemies) {
        EXPECT_FALSE(e->dead);
        EXPECT_EQ(e->curhp, e->hp) << "every enemy afresh";
    }
    // row() is called again, since the second play has its own list of units to show.
    for (Ally* a : row()) EXPECT_TRUE(a->game_object().active_self());
}

using SummonShopTest = BattleFixture;

TEST_F(SummonShopTest, ARowBuysItsEvolutionForGemsAndClosesTheShop) {
    prefs().set_level_unlock(4);
    prefs().set_current_team(R"({"positions":[{"type":0,"evolution":0,"index_pos":2}]})");
    prefs().set_long_coin(100);
    prefs().set_animal_level(4);
    prefs().set_human_level(2);
    boot();
    UIController& ui = *UIController::instace;
    SummonPopup& shop = static_cast<SummonPopup&>(*ui.summonPopup);
    const auto& table = battle_test::shipped_data().content.units;
    const size_t n = shop.human_items.size();
    // The price comes from the shipped table, so the test follows a change of the data. Entry 1 is
    // e2, which the shop sells in its second row from the end, hence the index n - 2.
    const int32_t price = table.human_levels[1].cost_gem;

    // One gem short is the tightest refusal; the second try has five more than the price, so
    // exactly five must remain.
    prefs().set_gem(price - 1);
    ui.ShowSummon();
    shop.SummonHuman(static_cast<int32_t>(n - 2));
    EXPECT_EQ(notice(), "Not enough gem");
    EXPECT_EQ(prefs().gem(), price - 1);
    EXPECT_EQ(board_team().size(), 1u);

    prefs().set_gem(price + 5);
    shop.SummonHuman(static_cast<int32_t>(n - 2));
    EXPECT_EQ(prefs().gem(), 5);
    ASSERT_EQ(stored_team().size(), 2u);
    // Only kind and evolution are compared, as the cell is not this check's concern.
    EXPECT_EQ(stored_team()[1].substr(0, 4), "1:1@") << "a ranged e2 entered the saved team";
    // The saved team is in its stored order and the board is read in cell order, so the first is
    // sorted by cell before the two are compared.
    EXPECT_EQ(sorted(stored_team()), board_team());
    seconds(0.4);
    EXPECT_FALSE(shop.game_object().active_self()) << "the purchase closes the shop";
}

}  // namespace
