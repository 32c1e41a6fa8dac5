// The level as start-up opens it: the stored level on the board, the runner's track five frames
// after the scene, and the run's survivors handed over to the board with the camera.
#include <gtest/gtest.h>

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "platform/game_object.h"
#include "runner/Run_LevelController.h"
#include "startup_fixture.h"

namespace {

class StartupBattle : public startup_test::StartupTest {
protected:
    void start_game() {
        boot();
        ASSERT_TRUE(run_to_home());
        step(6);
        battle = LevelControl::instance;
        ASSERT_NE(battle, nullptr);
    }
    LevelControl* battle = nullptr;
};

TEST_F(StartupBattle, ANewPlayerGetsTheFirstUnitThenRunsTheFirstTrackAndItsSurvivorsJoinTheTeam) {
    start_game();
    EXPECT_EQ(battle->cur_level, 1);
    ASSERT_EQ(battle->allies.size(), 1u);
    EXPECT_EQ(battle->CellIndex(battle->allies[0]->grid.get()), 2);
    EXPECT_EQ(battle->allies[0]->animalType, animal_type::animal);
    // The level opens on its run: the first track, the runner's screen over a hidden buy panel.
    Run_LevelController* runner = Run_LevelController::instance;
    ASSERT_TRUE(runner && runner->_map);
    EXPECT_EQ(runner->lv, 0);
    EXPECT_TRUE(Run_CanvasController::Instance->game_object().active_self());
    EXPECT_FALSE(battle->start_ui->active_self());

    battle->camera->transform().set_position({0.0f, 16.76f, -11.09f});  // where a fight left it
    ASSERT_TRUE(play_straight_run());
    EXPECT_TRUE(battle->start_ui->active_self());
    // Survivors on the free cells that no lesson needs, ranged e1 units in the saved team, not
    // purchases: the prices do not count them.
    // The first level keeps one survivor (its lesson is taught among three units).
    ASSERT_EQ(battle->allies.size(), 2u);
    EXPECT_EQ(battle->CellIndex(battle->allies[1]->grid.get()), 0);
    for (size_t i = 1; i < battle->allies.size(); ++i) {
        const int32_t cell = battle->CellIndex(battle->allies[i]->grid.get());
        EXPECT_TRUE(cell != 1 && cell != 2 && cell != 11 && cell != 12) << cell;
        EXPECT_EQ(battle->allies[i]->animalType, animal_type::human);
    }
    PrefData prefs(engine);
    EXPECT_EQ(prefs.current_team(),
              R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":1,"evolution":0,"index_pos":0}]})");
    EXPECT_EQ(prefs.human_spawn_count(), 0);
    EXPECT_EQ(prefs.animal_spawn_count(), 1);
    // The camera comes back over the board (at its speed, from the finish behind the board).
    step(90);
    zg::GameObject* cam = battle->camera.get();
    EXPECT_NEAR(glm::distance(cam->transform().position(), battle->cam_pos), 0.0f, 1e-2f);
    EXPECT_NEAR(cam->transform().euler_angles().x, battle->cam_euler.x, 1e-1f);
}

}  // namespace
