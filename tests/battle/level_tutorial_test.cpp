// The lessons of the first two levels, played through the real board: the buy step, the hint
// arrows, the start button held back until the lesson is done, and the cases with no lesson.
#include <string>

#include "battle/LessonHand.h"
#include "battle_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/LevelRoad.h"
#include "ui/PanelMoney.h"

using namespace battle_test;

namespace {

class LevelTutorial : public BattleFixture {
protected:
    Tutorial& tutorial() { return *lc->tutorial; }
    // The hand is taken to be the button's last child, so the button needs at least one child, and
    // one appended after the hand would be read in its place.
    bool hand_shown(const zg::Ref<zg::GameObject>& button) {
        return button->child(button->child_count() - 1)->active_self();
    }
    // Canvas point (from the bottom-left, y up) of a world position through the main camera.
    zg::Vec2 canvas_of(const zg::Vec3& world) const {
        // screen_of() gives pixels with y down from the top. Dividing by the scale factor turns
        // them into canvas units, and subtracting from the height flips y: on a canvas 1000 units
        // high, 300 from the top becomes 700 from the bottom.
        const zg::Canvas* canvas = engine->find("Canvas")->get_component<zg::Canvas>();
        const zg::Vec2 s = screen_of(world) / canvas->scale_factor();
        return {s.x, canvas->size().y - s.y};
    }
    // The runner's survivor: on the first free cell and in the saved team, not counted.
    void hand_over_ranged() {
        zg::GameObject* free = lc->GetGridAvailable().front();
        Ally* a = lc->SpawnAlly(*free, ::evolution::e1, animal_type::human, {.add_to_cached = false});
        // The order matters: AddTeam changes currentTeam, and only then does to_text() include the
        // new unit in what is stored.
        lc->AddTeam(*a);
        prefs().set_current_team(lc->currentTeam.to_text());
    }
};

TEST_F(LevelTutorial, TheFirstLessonBuysARangedUnitThenMovesTheMeleeUnit) {
    // Far from the lesson's 30, so a lesson that added its coins would leave 12,375.
    prefs().set_long_coin(12'345);
    boot();
    EXPECT_EQ(prefs().long_coin(), 30) << "the lesson sets the balance, it does not add to it";
    // Gives the board its second ally. The purchase below makes the third, which the move arrow
    // waits for.
    hand_over_ranged();
    EXPECT_FALSE(shown(tutorial().fade_button)) << "the buy step comes 0.3 s after the load";
    seconds(0.3);
    EXPECT_TRUE(shown(tutorial().fade_button));
    EXPECT_TRUE(shown(lc->buy_human));
    EXPECT_TRUE(hand_shown(lc->buy_human));
    EXPECT_FALSE(tutorial().CompleteTutorial());

    lc->BuyBow();
    EXPECT_FALSE(shown(tutorial().fade_button));
    EXPECT_FALSE(hand_shown(lc->buy_human));
    // Buying ends only the first step; the lesson stays open until the melee unit has been moved.
    EXPECT_TRUE(tutorial().in_tutorial);
    seconds(0.5);
    EXPECT_TRUE(shown(tutorial().arrow_move_animal)) << "three allies: the move arrow shows";
    seconds(2.0);
    EXPECT_FALSE(lc->btn_start->active_self()) << "no start before the move";
    // Called directly because the button is hidden: the lesson must also turn down the start
    // itself, with the notice.
    lc->StartBattle();
    EXPECT_EQ(notice(), "Follow the hand instructions");

    drag(2, 12);
    ASSERT_NE(ally_on(12), nullptr);
    EXPECT_FALSE(shown(tutorial().arrow_move_animal));
    EXPECT_TRUE(tutorial().CompleteTutorial());
    // The start button follows the finished lesson on the next frame, not within the drag.
    frames(1);
    EXPECT_TRUE(lc->btn_start->active_self());
}

// The level's run as the lessons see it: shown until the test lets it end.
struct RunOnScreen : LevelRoad {
    bool shown = true;
    // Registers itself as the global instance, so it must be created before boot() for the load to
    // see a run on screen.
    RunOnScreen() { LevelRoad::instance = this; }
    // Clears the pointer, which would otherwise outlive this local object and reach into the next
    // test.
    ~RunOnScreen() { LevelRoad::instance = nullptr; }
    void SavePref() override {}
    void ReloadRun() override {}
    bool RunShown() const override { return shown; }
};

TEST_F(LevelTutorial, TheFirstLessonAndItsCoinsWaitUntilTheRunHasEnded) {
    RunOnScreen run;
    boot();
    PanelMoney* money = UIController::instace->panelMoney.get();
    ASSERT_NE(money, nullptr);
    // Ten times the lesson's usual 0.3 s delay, so the buy step is held back by the run and not by
    // its timer.
    seconds(3.0);
    EXPECT_FALSE(shown(tutorial().fade_button));
    EXPECT_TRUE(money->effectQueueCoin.empty()) << "no coins fly over the run's screens";
    EXPECT_EQ(prefs().long_coin(), 30) << "the lesson's coins are stored at the load all the same";
    run.shown = false;
    frames(1);
    EXPECT_TRUE(shown(tutorial().fade_button));
    EXPECT_EQ(money->effectQueueCoin.size(), static_cast<size_t>(money->maxClone)) << "the coins fly now";
}

// Without hand_over_ranged() the purchase brings the army to two, the free unit and the bought
// one, and the arrow needs three.
TEST_F(LevelTutorial, WithoutTheRunnersUnitTheMoveArrowStaysHiddenAndTheLessonStaysOpen) {
    boot();
    seconds(0.3);
    lc->BuyBow();
    seconds(3.0);
    EXPECT_FALSE(shown(tutorial().arrow_move_animal));
    EXPECT_TRUE(tutorial().in_tutorial);
    EXPECT_FALSE(lc->btn_start->active_self());
}

TEST_F(LevelTutorial, TheSecondLessonBuysAMeleeUnitOnCellElevenThenMergesIt) {
    prefs().set_level_unlock(1);
    prefs().set_animal_spawn_count(1);
    prefs().set_human_spawn_count(1);
    // Unlike the first lesson, this one leaves the balance alone: 40 less the price of 2 gives the
    // 38 checked below.
    prefs().set_long_coin(40);
    prefs().set_current_team(
        R"({"positions":[{"type":0,"evolution":0,"index_pos":7},{"type":1,"evolution":0,"index_pos":1},{"type":1,"evolution":0,"index_pos":0}]})");
    boot();
    // The first lesson's move may end on any cell, and the camera is where the last fight left it.
    lc->camera->transform().set_position({0.0f, 16.76f, -11.09f});
    lc->camera->transform().set_euler_angles({60.0f, 0.0f, 0.0f});
    seconds(0.3);
    EXPECT_TRUE(shown(tutorial().fade_button));
    EXPECT_TRUE(shown(lc->buy_animal));
    EXPECT_TRUE(hand_shown(lc->buy_animal));
    EXPECT_EQ(lc->price_animal, 2);

    lc->BuyAnimal();
    EXPECT_EQ(prefs().long_coin(), 38);
    ASSERT_NE(ally_on(11), nullptr);
    seconds(0.5);
    EXPECT_TRUE(shown(tutorial().arrow_merge));
    EXPECT_FALSE(tutorial().CompleteTutorial());
    // The hint slides from the bought unit to the unit it merges with, as the screen shows them.
    LessonHand* slide = tutorial().arrow_merge->get_component<LessonHand>();
    ASSERT_NE(slide, nullptr);
    // Half a canvas unit of tolerance absorbs rounding in the projection. Both ends are worked out
    // with the camera as placed above, so a hint laid out for another view would miss them.
    EXPECT_LT(glm::distance(slide->from, canvas_of(cell(11)->transform().position())), 0.5f);
    EXPECT_LT(glm::distance(slide->to, canvas_of(cell(7)->transform().position())), 0.5f);
    EXPECT_LT(glm::distance(slide->target->anchored_position(), slide->to), 0.5f);

    // Two e1 units make an e2, index 1, and it stands on the cell the drag ended on.
    drag(11, 7);
    EXPECT_EQ(evolution_index(ally_on(7)->evolution), 1);
    EXPECT_FALSE(shown(tutorial().arrow_merge));
    EXPECT_TRUE(tutorial().CompleteTutorial());
}

TEST_F(LevelTutorial, ThereIsNoLessonOnAReplayOrForAnExperiencedPlayer) {
    struct Case {
        const char* name;
        int level_unlock, load, animal_level, animal_spawn_count;
    };
    // Each row has its own reason to skip the lesson. The two second-level rows differ from the
    // lesson above in one way each, the record or the purchase count, so either alone must be
    // enough.
    const Case cases[] = {
        {"first level replayed", 3, 0, 2, 5},
        {"second level with e2 reached", 1, 1, 2, 1},
        {"second level with two melee purchases", 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per row, so that no progress or board from the row before carries over.
        engine = std::make_unique<zg::Engine>();
        prefs().set_level_unlock(c.level_unlock);
        prefs().set_animal_level(c.animal_level);
        prefs().set_animal_spawn_count(c.animal_spawn_count);
        // Any balance other than 30 would do; it shows that the first lesson did not set its
        // coins.
        prefs().set_long_coin(777);
        prefs().set_current_team(R"({"positions":[{"type":0,"evolution":1,"index_pos":3}]})");
        boot();
        lc->LoadLevel(c.load);
        // Well past the 0.3 s after which a lesson would show its buy step.
        seconds(1.0);
        EXPECT_EQ(prefs().long_coin(), 777);
        EXPECT_FALSE(shown(tutorial().fade_button));
        EXPECT_TRUE(tutorial().CompleteTutorial());
        seconds(1.5);
        EXPECT_TRUE(lc->btn_start->active_self());
    }
}

}  // namespace
