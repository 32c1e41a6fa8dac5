// Loading a level (first launch, saved team, marks, map, hot offer), the end of the fight and
// its result sequences, deleting a unit, and the army surviving a relaunch.
#include <vector>

#include "battle/Level.h"
#include "battle/MapProgress.h"
#include "battle_fixture.h"
#include "core/level_data.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/DeletePopup.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

using namespace battle_test;

namespace {

// A stored army, so a load is not a new player's.
const char* kTwoUnits =
    R"({"positions":[{"type":0,"evolution":2,"index_pos":4},{"type":1,"evolution":0,"index_pos":9}]})";

class LevelLifecycle : public BattleFixture {};

// No team is stored before boot(), so the load takes the new player's path: it has to place the
// free unit, store it and count it as one melee spawn.
TEST_F(LevelLifecycle, FirstLaunchPlacesTheFreeMeleeUnitOnCellTwoAndShowsOnlyTheBuyBar) {
    boot();
    ASSERT_EQ(lc->allies.size(), 1u);
    Ally* first = ally_on(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animalType, animal_type::animal);
    EXPECT_EQ(first->evolution, ::evolution::e1);
    // A stored unit reads type:evolution@cell with the evolution counted from zero, so a melee e1
    // on cell 2 is "0:0@2" and an e3 on cell 4 would be "0:2@4".
    EXPECT_EQ(stored_team(), std::vector<std::string>{"0:0@2"});
    EXPECT_EQ(prefs().animal_spawn_count(), 1);
    EXPECT_EQ(prefs().human_spawn_count(), 0);
    // Guards child(0) and makes sure the loop below has at least one hidden button to check.
    ASSERT_GE(lc->start_ui->child_count(), 2u);
    EXPECT_TRUE(lc->start_ui->child(0)->active_self());
    for (size_t i = 1; i < lc->start_ui->child_count(); ++i) EXPECT_FALSE(lc->start_ui->child(i)->active_self());
    // Level 1 fields one e1 melee enemy on the first slot.
    ASSERT_EQ(lc->enemies.size(), 1u);
    EXPECT_EQ(lc->enemies[0]->transform().position(), lc->levelobj->slots[0]->transform().position());
    EXPECT_EQ(lc->txt_level->text(), "LEVEL 1");
    EXPECT_FALSE(lc->grid->reward->active_self());
}

// The garbage text yields no units, so the free one is placed as on a first launch. The level and
// the coins still count, so both prices are above zero and the whole buy bar shows.
TEST_F(LevelLifecycle, AnUnreadableArmyLeavesTheFreeUnitAndTheLevelsPricesToAPlayerWithCoins) {
    prefs().set_level_unlock(4);
    prefs().set_long_coin(5'000);
    prefs().set_current_team("garbage");
    boot();
    ASSERT_EQ(lc->allies.size(), 1u);
    EXPECT_NE(ally_on(2), nullptr);
    EXPECT_GT(lc->price_animal, 0);
    EXPECT_GT(lc->price_human, 0);
    EXPECT_EQ(lc->txt_animal->text(), Utils::GetNumberAroundString(lc->price_animal));
    for (size_t i = 0; i < lc->start_ui->child_count(); ++i) EXPECT_TRUE(lc->start_ui->child(i)->active_self());
}

// The rows fit simple sums on the index. The marks are (index + 1) % 10, so index 9 gives 0 and
// index 45 gives 6; the map is index / 3 held at 10, so index 5 gives map 1 and index 45 gives 10,
// not 15.
TEST_F(LevelLifecycle, MarksMapProgressAndMapFollowTheLevelIndex) {
    prefs().set_current_team(kTwoUnits);
    boot();
    struct Case {
        int index, marks;
        // Two separate flags: active_self() reads an object's own state, so the marks count as on
        // at index 0 although the bar that holds them is off.
        bool progress, progress_marks;
        int map;
    };
    const Case cases[] = {
        {0, 1, false, true, 0},   {1, 2, false, true, 0},   {2, 3, true, true, 0},  {3, 4, true, true, 1},
        {5, 6, true, true, 1},    {9, 0, true, true, 3},    {10, 1, true, true, 3}, {31, 2, true, true, 10},
        {32, 3, true, false, 10}, {45, 6, true, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        lc->LoadLevel(c.index);
        int marks = 0;
        for (const auto& m : lc->level_checks) marks += m->active_self();
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(lc->new_map_progress->active_self(), c.progress);
        // Child 0 stays on in every row, even from index 32 where the others go, so it is checked
        // apart and the loop starts at 1.
        for (size_t i = 1; i < lc->new_map_progress->child_count(); ++i)
            EXPECT_EQ(lc->new_map_progress->child(i)->active_self(), c.progress_marks);
        EXPECT_TRUE(lc->new_map_progress->child(0)->active_self());
        for (size_t m = 0; m < lc->levelobj->maps.size(); ++m)
            EXPECT_EQ(lc->levelobj->maps[m]->active_self(), static_cast<int>(m) == c.map) << "map " << m;
        // Every load restores the same army and takes the slots from the first.
        EXPECT_EQ(lc->allies.size(), 2u);
        // LoadLevel runs ten times on one board, so units left over from the previous load would
        // make this count, or the one for the allies, too high.
        EXPECT_EQ(lc->enemies.size(), lc->level_data.levels[static_cast<size_t>(c.index)].enemies.size());
    }
}

TEST_F(LevelLifecycle, TheMapBarFillsAndItsLocksOpenAsThePlayerReachesTheirLevels) {
    prefs().set_current_team(kTwoUnits);
    boot();
    MapProgress* map = lc->new_map_progress->get_component<MapProgress>();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->marks.empty());
    // Counts a mark only if it shows its reached sprite and its level is at or below cur_level.
    // Matching that against the number of marks at or below cur_level requires each of those to be
    // open.
    const auto opened = [&] {
        int n = 0;
        for (const MapProgress::Mark& m : map->marks)
            if (m.image->sprite() == m.reached && m.level <= lc->cur_level) ++n;
        return n;
    };
    // Below any fill amount, so the first load passes the strict comparison even with an empty
    // bar.
    float filled = -1.0f;
    int before = 0;
    // Starts at index 2, the first with the bar shown, and ends at 31, the last with its marks
    // shown.
    for (int index = 2; index < 32; ++index) {
        SCOPED_TRACE(index);
        lc->LoadLevel(index);
        const float share = map->fill->fill_amount();
        EXPECT_GT(share, filled) << "the bar grows with every level";
        filled = share;
        const int now = opened();
        int expected = 0;
        for (const MapProgress::Mark& m : map->marks) expected += lc->cur_level >= m.level ? 1 : 0;
        EXPECT_EQ(now, expected);
        EXPECT_GE(now, before);
        before = now;
    }
    EXPECT_GE(before, 4) << "by level 32 the four locks are open";
}

TEST_F(LevelLifecycle, HotOfferIsFourAfterALossAndThreeInTwoLoadsOfThreeAfterAWin) {
    prefs().set_current_team(kTwoUnits);
    boot();
    // LoadLevel is expected not to write the x3 mark after a loss. One pass starts with it off and
    // the other with it on, since a single pass could not tell an untouched mark from one set to
    // the same value.
    lc->notbuy_animal_hotx3->set_active(false);
    // The load picks the offer from winstatus, so the result has to be set before LoadLevel, and
    // it is set anew for each load.
    lc->winstatus = winstatus::lose;
    lc->LoadLevel(12);
    EXPECT_TRUE(lc->notbuy_animal_hotx4->active_self());
    EXPECT_FALSE(lc->notbuy_animal_hotx3->active_self()) << "a loss leaves the x3 mark as it was";
    lc->notbuy_animal_hotx3->set_active(true);
    lc->winstatus = winstatus::lose;
    lc->LoadLevel(12);
    EXPECT_TRUE(lc->notbuy_animal_hotx3->active_self()) << "a loss leaves the x3 mark as it was";
    // Both up: the x4 badge, which is what the video pays, covers the x3 one.
    const auto rect = [](const zg::Ref<zg::GameObject>& o) {
        return o->get_component<zg::RectTransform>()->canvas_rect();
    };
    // Equal corners mean the same rectangle, so the sibling order alone decides which badge is on
    // top; the later sibling covers the earlier.
    EXPECT_EQ(rect(lc->notbuy_animal_hotx4).min(), rect(lc->notbuy_animal_hotx3).min());
    EXPECT_EQ(rect(lc->notbuy_animal_hotx4).max(), rect(lc->notbuy_animal_hotx3).max());
    EXPECT_GT(lc->notbuy_animal_hotx4->sibling_index(), lc->notbuy_animal_hotx3->sibling_index());

    int x3 = 0;
    constexpr int kLoads = 60;
    for (int i = 0; i < kLoads; ++i) {
        lc->winstatus = winstatus::win;
        lc->LoadLevel(12);
        EXPECT_FALSE(lc->notbuy_animal_hotx4->active_self());
        x3 += lc->notbuy_animal_hotx3->active_self();
    }
    // Two loads in three would give about 40 of the 60. The choice is random, so the bounds accept
    // 31 to 49, which still rules out an offer shown half the time or always.
    EXPECT_GT(x3, kLoads / 2);
    EXPECT_LT(x3, kLoads * 5 / 6);

    lc->winstatus = winstatus::win;
    lc->LoadLevel(6);
    EXPECT_TRUE(lc->notbuy_animal_hotx4->active_self()) << "below level index 7 the x4 offer always shows";
}

TEST_F(LevelLifecycle, ALossSumsTheLivingEnemiesAndALaterLastEnemyChangesNothing) {
    prefs().set_level_unlock(8);  // level 9: seven enemies
    prefs().set_current_team(kTwoUnits);
    boot();
    ASSERT_GE(lc->enemies.size(), 3u);
    std::vector<zg::Ref<Enemy>> foes = lc->enemies;
    // Every enemy is first made dead with no health, then two are revived with 30 and 45, so the
    // sum at the loss must be exactly 75 whatever the level's own health values are.
    for (auto& e : foes) e->curhp = 0, e->dead = true;
    foes[0]->dead = false, foes[0]->curhp = 30;
    foes[1]->dead = false, foes[1]->curhp = 45;

    // A copy, because RemoveAlly shortens lc->allies; team[1] must still be the second unit after
    // the first has gone.
    const std::vector<zg::Ref<Ally>> team = lc->allies;
    // With true the unit counts as fallen and goes to allies_dead. The fight is lost only when the
    // last one falls, so the first leaves winstatus at none.
    lc->RemoveAlly(*team[0], true);
    EXPECT_EQ(lc->winstatus, winstatus::none);
    lc->RemoveAlly(*team[1], true);
    EXPECT_EQ(lc->winstatus, winstatus::lose);
    EXPECT_EQ(lc->end_enemy_hp, 75);
    EXPECT_EQ(lc->allies_dead.size(), 2u);

    // The enemies run out only after the loss is decided; the first result has to stand, or a lost
    // fight would turn into a win.
    for (auto& e : foes) lc->RemoveEnemy(*e, true);
    EXPECT_EQ(lc->winstatus, winstatus::lose);

    WinPopup* popup = UIController::instace->winPopup.get();
    // No time has been stepped since the loss, so the two waits place the popup's opening between
    // 2.4 and 2.6 s after it.
    seconds(2.4);
    EXPECT_FALSE(popup->game_object().active_self());
    seconds(0.2);
    EXPECT_TRUE(popup->game_object().active_self());
    EXPECT_FALSE(WinPopup::isWin);
}

TEST_F(LevelLifecycle, WithThreeKeysTheResultWaitsForTheLuckyBox) {
    prefs().set_current_team(kTwoUnits);
    prefs().set_key_count(3);
    boot();
    const std::vector<zg::Ref<Enemy>> foes = lc->enemies;
    // Walks a copy of the list, as RemoveEnemy may change lc->enemies during the loop. The last
    // removal decides the win.
    for (const auto& e : foes) lc->RemoveEnemy(*e, true);
    ASSERT_EQ(lc->winstatus, winstatus::win);
    // The last ally falling after a win changes nothing.
    const std::vector<zg::Ref<Ally>> team = lc->allies;
    for (const auto& a : team) lc->RemoveAlly(*a, true);
    EXPECT_EQ(lc->winstatus, winstatus::win);

    LuckyBoxPopup* box = UIController::instace->luckyBoxPopup.get();
    WinPopup* popup = UIController::instace->winPopup.get();
    seconds(1.05);
    ASSERT_TRUE(box->game_object().active_self()) << "the lucky box opens 1 s after the win";
    // Twice as long as the result took to open in the loss test, so a popup still hidden here is
    // waiting for the box and not merely late.
    seconds(5.0);
    EXPECT_FALSE(popup->game_object().active_self());
    box->Hide();
    seconds(0.3);
    EXPECT_TRUE(popup->game_object().active_self());
    EXPECT_TRUE(WinPopup::isWin);
}

TEST_F(LevelLifecycle, DeletingAUnitStoresTheTeamWithoutItAndKeepsTheCounters) {
    prefs().set_current_team(kTwoUnits);
    // Seven and three differ from the one unit of each type on the board, so counters rebuilt from
    // the army would show up below.
    prefs().set_animal_spawn_count(7);
    prefs().set_human_spawn_count(3);
    boot();
    // Without the second argument this is a deletion and not a fall in battle, so the stored team
    // loses the unit as well.
    lc->RemoveAlly(*ally_on(4));
    EXPECT_EQ(stored_team(), std::vector<std::string>{"1:0@9"});
    EXPECT_EQ(lc->allies.size(), 1u);
    EXPECT_EQ(ally_on(4), nullptr);
    EXPECT_EQ(prefs().animal_spawn_count(), 7);
    EXPECT_EQ(prefs().human_spawn_count(), 3);
}

TEST_F(LevelLifecycle, ARelaunchRestoresTheArmyAsItWasLastStored) {
    prefs().set_level_unlock(4);
    prefs().set_current_team(kTwoUnits);
    boot();
    place(0, animal_type::animal, ::evolution::e5);
    // The call changes the stored team from the two cells but leaves the unit's own grid alone:
    // ally_on(9) still finds it on the next line, where the test sets the new cell.
    lc->MoveAllyToNewGrid(*cell(9), *cell(14));
    ally_on(9)->grid = cell(14);
    const std::vector<std::string> before = stored_team();
    // The moved unit keeps its place in the list and the new one is added last; its "0:4@0" is a
    // melee e5 on cell 0.
    ASSERT_EQ(before, (std::vector<std::string>{"0:2@4", "1:0@14", "0:4@0"}));

    restart();
    EXPECT_TRUE(lc->grid->reward->active_self()) << "the reward is shown from level index 3 on";
    EXPECT_EQ(stored_team(), before);
    ASSERT_EQ(lc->allies.size(), 3u);
    EXPECT_EQ(ally_on(0)->evolution, ::evolution::e5);
    EXPECT_EQ(ally_on(4)->evolution, ::evolution::e3);
    EXPECT_EQ(ally_on(14)->animalType, animal_type::human);
    // The team stores a cell number and no position, so the relaunch has to work out where the
    // unit stands from cell 14.
    EXPECT_EQ(ally_on(14)->transform().position(), cell(14)->transform().position());
}

}  // namespace
