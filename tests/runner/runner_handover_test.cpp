// The won run's survivors join the battle board as e1 ranged units on its free cells.
#include "battle/battle_fixture.h"
#include "content/runner_stage_layout.h"
#include "core/game_layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/character_model.h"
#include "runner/Run_Ally.h"
#include "runner/Run_Control.h"

namespace {

class RunnerHandOver : public battle_test::BattleFixture {
protected:
    // A squad of n beside the board, joined, and all but `free` cells of the board occupied; past
    // the lesson levels unless told.
    void squad_of(int32_t n, size_t free, int32_t level = Run_Control::kLessonLevels) {
        prefs().set_level_unlock(level);
        boot();
        while (lc->GetGridAvailable().size() > free)
            ASSERT_NE(lc->SpawnAlly(*lc->GetGridAvailable().front(), evolution::e1, animal_type::animal), nullptr);
        free_cells = lc->GetGridAvailable();
        units_before = lc->allies.size();
        squad = build_runner_squad(*engine, nullptr);
        frames(1);
        squad->SetData({0, 0, -30});
        squad->AddAlly(n - 1);
        frames(2);
        ASSERT_EQ(squad->GetCount(), n);
        team_before = stored_team().size();
    }
    Run_Control* squad = nullptr;
    size_t team_before = 0;
    size_t units_before = 0;
    std::vector<zg::GameObject*> free_cells;
};

TEST_F(RunnerHandOver, TheFirstMembersTakeTheFreeCellsAndTheRestFall) {
    squad_of(12, 5);
    std::vector<zg::Ref<Ally>> first;
    for (int i = 0; i < 5; ++i) first.emplace_back(squad->allies[static_cast<size_t>(i)]->battleUnit.get());
    const zg::Ref<Run_Ally> leftover = squad->allies[5];
    const std::vector<zg::Ref<Run_Ally>> runners(squad->allies.begin(), squad->allies.begin() + 5);
    for (const auto& m : squad->allies) EXPECT_TRUE(m->figure->crowd()) << "drawn as one of the squad's crowd";
    squad->Win();
    EXPECT_TRUE(squad->allies.empty());
    EXPECT_EQ(lc->allies.size(), units_before + 5);
    EXPECT_TRUE(lc->GetGridAvailable().empty());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[static_cast<size_t>(i)]->grid.get(), free_cells[static_cast<size_t>(i)]);
        EXPECT_EQ(first[static_cast<size_t>(i)]->animalType, animal_type::human);
        EXPECT_TRUE(first[static_cast<size_t>(i)]->enabled());
        EXPECT_EQ(first[static_cast<size_t>(i)]->game_object().layer(), game_layers::ally);  // the drag reaches it
    }
    // Entered into the saved team in the same moment, as ranged e1 units.
    const std::vector<std::string> team = stored_team();
    ASSERT_EQ(team.size(), team_before + 5);
    EXPECT_EQ(team.back(), "1:0@" + std::to_string(lc->CellIndex(free_cells.back())));
    seconds(5.0);
    for (int i = 0; i < 5; ++i)
        EXPECT_LT(glm::distance(first[static_cast<size_t>(i)]->transform().position(),
                                free_cells[static_cast<size_t>(i)]->transform().position()),
                  1e-3f);
    EXPECT_FALSE(leftover->game_object().active_self());  // fell and went back to the pool
    for (const auto& r : runners) EXPECT_FALSE(r->figure->crowd()) << "a unit of its own on the board";
    EXPECT_EQ(sorted(stored_team()), board_team());
}

TEST_F(RunnerHandOver, OnTheLessonLevelsTheSurvivorsLeaveTheLessonCellsFreeAndTheFirstKeepsOne) {
    for (const int32_t level : {0, 1}) {
        SCOPED_TRACE(level);
        engine = std::make_unique<zg::Engine>();
        squad_of(15, 15, level);
        size_t open = 0;
        for (zg::GameObject* c : free_cells)
            open += std::count(std::begin(Run_Control::kLessonCells), std::end(Run_Control::kLessonCells),
                               lc->CellIndex(c)) == 0;
        squad->Win();
        std::vector<int32_t> taken;
        for (size_t i = units_before; i < lc->allies.size(); ++i)
            taken.push_back(lc->CellIndex(lc->allies[i]->grid.get()));
        for (const int32_t k : Run_Control::kLessonCells) EXPECT_EQ(std::count(taken.begin(), taken.end(), k), 0) << k;
        // The first level keeps one survivor, for its lesson's three units.
        EXPECT_GE(open, 10u);
        EXPECT_EQ(lc->allies.size(), units_before + (level == 0 ? Run_Control::kFirstLessonSurvivors : open));
    }
}

TEST_F(RunnerHandOver, WithNoFreeCellOrAStoreThatRefusesEveryMemberFalls) {
    squad_of(3, 0);
    squad->Win();
    EXPECT_EQ(lc->allies.size(), units_before);
    EXPECT_EQ(stored_team().size(), team_before);

    squad->SetData({0, 0, -30});
    frames(2);
    lc->RemoveAlly(*lc->allies.back());
    refuse_writes(true);
    squad->Win();
    refuse_writes(false);
    EXPECT_EQ(lc->GetGridAvailable().size(), 1u);
    EXPECT_EQ(notice(), "Not enough storage space");
    EXPECT_EQ(sorted(stored_team()), board_team());
}

// A full squad turned into board units stands on its centre until the hand-over (while the camera
// turns, on a backward track): the units must not all touch one another there.
TEST_F(RunnerHandOver, AFullSquadOfUnitsWaitsForTheBoardWithoutTouchingItself) {
    squad_of(Run_Control::kMaxMembers, 4);
    for (const auto& m : squad->allies) m->Complete();
    frames(2);  // the units' first frame as units
    // A few pairs each with the ground and the board under them, not one with every other unit.
    EXPECT_LT(engine->physics().broadphase_pair_count(), 4u * Run_Control::kMaxMembers);
    squad->Win();
    EXPECT_EQ(squad->GetCount(), 0);
    EXPECT_EQ(lc->allies.size(), units_before + 4);
    for (size_t i = units_before; i < lc->allies.size(); ++i) EXPECT_TRUE(lc->allies[i]->pick_collider->enabled());
}

}  // namespace
