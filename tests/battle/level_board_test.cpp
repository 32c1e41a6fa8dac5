// Dragging units over the board with a finger, through the camera: moves, merges and refusals,
// the first level's drag rule, the merge camera sequence and the delete zone.
#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "battle_fixture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/DeletePopup.h"
#include "ui/Deleting.h"
#include "ui/NewLevelPopup.h"

using namespace battle_test;

namespace {

class LevelBoard : public BattleFixture {
protected:
    // Level 4 (dragging is free there) with the given army and records already at e10, so no
    // merge below runs the camera sequence unless a test lowers them.
    void board(const char* team) {
        prefs().set_level_unlock(3);
        prefs().set_animal_level(11);
        prefs().set_human_level(11);
        prefs().set_current_team(team);
        boot();
    }
};

TEST_F(LevelBoard, DropsMergeEqualUnitsUpToE9AndSendEverythingElseBack) {
    struct Case {
        const char* name;
        int kind_a, evo_a, kind_b, evo_b;
        bool merges;
    };
    const Case cases[] = {
        {"e3 melee on e3 melee", 0, 2, 0, 2, true},
        {"e9 melee on e9 melee", 0, 8, 0, 8, true},
        {"e4 ranged on e4 ranged", 1, 3, 1, 3, true},
        {"e10 melee on e10 melee", 0, 9, 0, 9, false},
        {"melee on ranged of the same evolution", 0, 3, 1, 3, false},
        {"e2 melee on e3 melee", 0, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dragged unit on cell 6, target on cell 8.
        const std::string team = R"({"positions":[{"type":)" + std::to_string(c.kind_a) + R"(,"evolution":)" +
                                 std::to_string(c.evo_a) + R"(,"index_pos":6},{"type":)" + std::to_string(c.kind_b) +
                                 R"(,"evolution":)" + std::to_string(c.evo_b) + R"(,"index_pos":8}]})";
        engine = std::make_unique<zg::Engine>();
        board(team.c_str());
        const int count_before = prefs().animal_spawn_count() + prefs().human_spawn_count();
        drag(6, 8);
        EXPECT_EQ(Ally::current.get(), nullptr);
        if (c.merges) {
            ASSERT_EQ(lc->allies.size(), 1u);
            EXPECT_EQ(ally_on(6), nullptr);
            ASSERT_NE(ally_on(8), nullptr);
            EXPECT_EQ(evolution_index(ally_on(8)->evolution), c.evo_b + 1);
            EXPECT_EQ(stored_team(),
                      std::vector<std::string>{std::to_string(c.kind_b) + ":" + std::to_string(c.evo_b + 1) + "@8"});
            EXPECT_EQ(prefs().animal_spawn_count() + prefs().human_spawn_count(), count_before + 1);
            EXPECT_EQ(c.kind_b == 0 ? prefs().animal_spawn_count() : prefs().human_spawn_count(), 1);
        } else {
            ASSERT_EQ(lc->allies.size(), 2u);
            ASSERT_NE(ally_on(6), nullptr);
            EXPECT_EQ(ally_on(6)->transform().position(), cell(6)->transform().position());
            EXPECT_EQ(evolution_index(ally_on(6)->evolution), c.evo_a);
            EXPECT_EQ(stored_team().size(), 2u);
        }
    }
}

TEST_F(LevelBoard, ADropOnAFreeCellMovesTheUnitAndOnlyACellTwoMoveTellsTheLesson) {
    board(R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":0,"evolution":1,"index_pos":5}]})");
    lc->tutorial->in_tutorial = true;
    drag(5, 10);
    EXPECT_EQ(ally_on(5), nullptr);
    ASSERT_NE(ally_on(10), nullptr);
    EXPECT_EQ(ally_on(10)->transform().position(), cell(10)->transform().position());
    EXPECT_TRUE(lc->tutorial->in_tutorial);

    drag(2, 13);
    ASSERT_NE(ally_on(13), nullptr);
    EXPECT_FALSE(lc->tutorial->in_tutorial);
    EXPECT_EQ(stored_team(), (std::vector<std::string>{"0:0@13", "0:1@10"}));
    EXPECT_FALSE(GridSelection::current_grid);
}

TEST_F(LevelBoard, OnTheFirstLevelOnlyTheLessonsMeleeUnitMoves) {
    prefs().set_long_coin(100);
    // Three allies: the lesson's condition; ranged units stay, the melee unit moves.
    prefs().set_current_team(
        R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":1,"evolution":0,"index_pos":1},{"type":1,"evolution":0,"index_pos":0}]})");
    prefs().set_level_unlock(1);  // not a new player's first load: no coin lesson
    boot();
    lc->LoadLevel(0);
    drag(1, 7);
    EXPECT_NE(ally_on(1), nullptr) << "a ranged unit cannot be dragged in the lesson";
    drag(2, 7);
    EXPECT_NE(ally_on(7), nullptr);

    // Two allies: no lesson, so nothing moves on the first level.
    lc->RemoveAlly(*ally_on(0));
    drag(7, 12);
    EXPECT_NE(ally_on(7), nullptr);
    EXPECT_EQ(ally_on(12), nullptr);
}

TEST_F(LevelBoard, AFirstMergeToANewEvolutionRunsTheCameraSequenceThenTheNewUnitPopup) {
    board(
        R"({"positions":[{"type":0,"evolution":0,"index_pos":6},{"type":0,"evolution":0,"index_pos":8},{"type":0,"evolution":0,"index_pos":3},{"type":0,"evolution":0,"index_pos":4},{"type":0,"evolution":1,"index_pos":0}]})");
    prefs().set_animal_level(1);
    const zg::Vec3 board_pose = lc->camera->transform().position();
    drag(6, 8);
    EXPECT_EQ(prefs().animal_level(), 2);
    EXPECT_FALSE(lc->start_ui->active_self());
    EXPECT_FALSE(ally_on(3)->game_object().active_self()) << "the other units step aside";
    // Meanwhile the new unit cannot be dropped on a unit the sequence has hidden.
    drag(8, 0);
    ASSERT_NE(ally_on(8), nullptr);
    ASSERT_NE(ally_on(0), nullptr);
    EXPECT_EQ(evolution_index(ally_on(8)->evolution), 1);
    EXPECT_EQ(evolution_index(ally_on(0)->evolution), 1);
    EXPECT_EQ(prefs().animal_level(), 2);
    NewLevelPopup* popup = UIController::instace->newLevelPopup.get();
    // 1 s, a 1 s turn, 3 s, then the 2 s way back: the popup opens 7 s after the merge.
    seconds(6.8 - 4.0 / 60.0);
    EXPECT_FALSE(popup->game_object().active_self());
    EXPECT_NE(lc->camera->transform().position(), board_pose);
    seconds(0.4);
    EXPECT_TRUE(popup->game_object().active_self());
    EXPECT_TRUE(lc->start_ui->active_self());
    EXPECT_TRUE(ally_on(3)->game_object().active_self());
    EXPECT_LT(glm::distance(lc->camera->transform().position(), board_pose), 1e-3f);
    popup->Hide();
    seconds(0.5);

    drag(3, 4);  // e2 again: no record, no sequence
    EXPECT_EQ(evolution_index(ally_on(4)->evolution), 1);
    EXPECT_TRUE(lc->start_ui->active_self());
    seconds(8.0);
    EXPECT_FALSE(popup->game_object().active_self());
}

TEST_F(LevelBoard, EveryFrameOfTheNewEvolutionsCameraShowsTheNewUnit) {
    board(R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":0,"evolution":0,"index_pos":3}]})");
    prefs().set_animal_level(1);
    const zg::Quat board_rotation = lc->camera->transform().rotation();
    drag(2, 3);
    Ally* shown = ally_on(3);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(lc->in_pan_camera);
    // From the merge until the camera is back over the board, the unit stays near the middle of
    // the view: never more than 25 degrees off the camera's forward.
    int frame = 0;
    for (; lc->in_pan_camera && frame < 60 * 8; ++frame) {
        const zg::Transform& cam = lc->camera->transform();
        const zg::Vec3 to_unit = glm::normalize(shown->transform().position() + zg::Vec3(0, 0.8f, 0) - cam.position());
        const float off = zg::math::RadToDeg * std::acos(std::clamp(glm::dot(cam.forward(), to_unit), -1.0f, 1.0f));
        // The first frames still look as the board did, down at the whole board.
        if (frame > 10) {
            EXPECT_LT(off, 25.0f) << "frame " << frame;
        }
        frames(1);
    }
    EXPECT_NEAR(frame, 7 * 60, 6) << "two seconds there, three facing the unit, two back";
    EXPECT_LT(glm::distance(lc->camera->transform().position(), lc->cam_pos), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(lc->camera->transform().rotation(), board_rotation)), 0.9999f);
}

TEST_F(LevelBoard, ReleasingOverTheDeleteZonePutsTheUnitBackOnItsCellAndOpensTheDeletePopup) {
    // The finger may reach the zone straight from a cell it highlighted (the board stops
    // following while the finger is over the zone): that cell takes no drop.
    struct Case {
        const char* name;
        int crossed;  // cell highlighted before the zone, or -1
    };
    const Case cases[] = {{"from the ground", -1}, {"from an equal unit's cell", 8}, {"from a free cell", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<zg::Engine>();
        board(R"({"positions":[{"type":0,"evolution":4,"index_pos":7},{"type":0,"evolution":4,"index_pos":8}]})");
        const std::vector<std::string> team = stored_team();
        zg::Input& input = engine->input();
        input.queue_press(screen_of(cell(7)->transform().position() + zg::Vec3(0, 0.6f, 0)));
        frames(1);
        Ally* dragged = ally_on(7);
        ASSERT_EQ(Ally::current.get(), dragged);
        EXPECT_TRUE(UIController::instace->btn_delete->active_self()) << "shown while dragging from level 3 on";
        if (c.crossed >= 0) {
            input.queue_move(screen_of(cell(c.crossed)->transform().position()));
            frames(1);
            ASSERT_EQ(GridSelection::current_grid.get(), cell(c.crossed));
        }
        Deleting::holding = true;
        input.queue_release();
        frames(1);
        Deleting::holding = false;
        DeletePopup* popup = UIController::instace->deletePopup.get();
        EXPECT_TRUE(popup->game_object().active_self());
        EXPECT_EQ(popup->ally.get(), dragged);
        EXPECT_EQ(ally_on(7), dragged);
        EXPECT_EQ(dragged->transform().position(), cell(7)->transform().position());
        EXPECT_EQ(lc->allies.size(), 2u);
        EXPECT_EQ(stored_team(), team);
        EXPECT_FALSE(UIController::instace->btn_delete->active_self());
        // The popup lies over the battle's panel: a finger on a buy button reaches the popup.
        int covered = 0;
        for (const auto* b : {&lc->buy_animal, &lc->notbuy_animal, &lc->buy_human, &lc->notbuy_human}) {
            if (!shown(*b)) continue;
            ++covered;
            const zg::Vec2 at = (*b)->get_component<zg::RectTransform>()->canvas_rect().center() *
                                engine->ui().canvas_scale();
            std::vector<zg::UiRaycastHit> hits;
            engine->ui().raycast_all(at, hits);
            ASSERT_FALSE(hits.empty());
            zg::GameObject* hit = hits.front().object;
            EXPECT_TRUE(hit == &popup->game_object() || hit->is_child_of(&popup->game_object())) << hit->name();
        }
        EXPECT_EQ(covered, 2);
        popup->Hide();
    }
}

}  // namespace
