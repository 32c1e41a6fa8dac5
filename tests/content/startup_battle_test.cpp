// The battle as start-up leaves it: the stored level on the board, the run's survivor handed over
// five frames after the scene, and every later run bringing the camera back over the board.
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

TEST_F(StartupBattle, ANewPlayerGetsTheFirstUnitThenTheRunsSurvivorOnTheFirstFreeCell) {
    start_game();
    EXPECT_EQ(battle->cur_level, 1);
    ASSERT_EQ(battle->allies.size(), 2u);
    EXPECT_EQ(battle->CellIndex(battle->allies[0]->grid.get()), 2);
    EXPECT_EQ(battle->allies[0]->animalType, animal_type::animal);
    EXPECT_EQ(battle->CellIndex(battle->allies[1]->grid.get()), 0);
    EXPECT_EQ(battle->allies[1]->animalType, animal_type::human);
    // In the saved team at once, but not a purchase: the prices do not count it.
    PrefData prefs(engine);
    EXPECT_EQ(prefs.current_team(),
              R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":1,"evolution":0,"index_pos":0}]})");
    EXPECT_EQ(prefs.human_spawn_count(), 0);
    EXPECT_EQ(prefs.animal_spawn_count(), 1);
}

TEST_F(StartupBattle, ARunBringsTheCameraBackOverTheBoardFromTheFightPose) {
    start_game();
    zg::GameObject* cam = battle->camera.get();
    ASSERT_NE(cam, nullptr);
    cam->transform().set_position({0.0f, 16.76f, -11.09f});
    cam->transform().set_euler_angles({60.0f, 0.0f, 0.0f});
    Run_LevelController::instance->ReloadRun();
    step(61);
    const zg::Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.y, battle->cam_pos.y, 1e-3f);
    EXPECT_NEAR(p.z, battle->cam_pos.z, 1e-3f);
    EXPECT_NEAR(cam->transform().euler_angles().x, battle->cam_euler.x, 1e-2f);
}

}  // namespace
