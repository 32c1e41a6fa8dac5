// The squad on a track: steering, joining, losing members, immunity and the loss.
#include "platform/input.h"
#include "runner_fixture.h"

namespace {

using namespace runner_test;

class RunnerSquad : public RunnerFixture {};

TEST_F(RunnerSquad, SteersAtItsSpeedForwardAndBackward) {
    Run_DataMap forward;
    Run_DataMap backward;
    backward.forward = false;
    add_track(forward);
    add_track(backward);
    boot();
    EXPECT_TRUE(squad->forward);
    EXPECT_EQ(squad->GetCount(), 1);
    play();
    engine.input().set_joystick_axis(1.0f);
    frames(1);
    EXPECT_NEAR(body().velocity().x, 9.6f, 1e-4f);
    EXPECT_NEAR(body().velocity().z, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f);
    // Lifting the finger stops the sideways run in that very frame.
    engine.input().queue_press({500, 1500});
    frames(1);
    engine.input().queue_release();
    frames(1);
    EXPECT_FLOAT_EQ(body().velocity().x, 0.0f);
    EXPECT_NEAR(body().velocity().z, 8.0f, 1e-4f);

    // The backward track: the squad turns round, so the same push goes the other way.
    engine.input().set_joystick_axis(0.0f);
    PrefData(engine).set_level_unlock(1);
    lc->ActiveGameRun(false);
    lc->ReloadRun();
    frames(2);
    EXPECT_FALSE(squad->forward);
    stage.canvas->PlayGameRun();
    seconds(0.5);
    engine.input().set_joystick_axis(1.0f);
    frames(1);
    EXPECT_NEAR(body().velocity().x, -7.2f, 1e-4f);
    EXPECT_NEAR(body().velocity().z, 6.0f, 1e-4f);
}

TEST_F(RunnerSquad, RecruitsJoinAndGatesChangeTheCount) {
    Run_DataMap data;
    data.localObjOnMap = {recruit(8), recruit(8, 0.5f)};
    data.boards = {gate(20, Calculator::Addition, 5), gate(35, Calculator::Multiplication, 2),
                   gate(50, Calculator::Division, 3)};
    add_track(data);
    boot();
    ASSERT_EQ(lc->runAllies.size(), 2u);
    ASSERT_EQ(lc->boardChanges.size(), 3u);
    EXPECT_EQ(lc->boardChanges[0]->txtCount->text(), "+5");
    play();
    seconds(1.5);  // past z 8
    EXPECT_EQ(squad->GetCount(), 3);
    EXPECT_TRUE(lc->runAllies.empty());
    EXPECT_EQ(squad->txtCount->text(), "3");
    seconds(1.5);  // past the +5 at z 20
    EXPECT_EQ(squad->GetCount(), 8);
    seconds(2.0);  // past the x2 at z 35
    EXPECT_EQ(squad->GetCount(), 16);
    seconds(2.0);  // past the %3 at z 50: 16 - 16 / 3
    EXPECT_EQ(squad->GetCount(), 11);
    EXPECT_TRUE(lc->boardChanges.empty());
    // Joined members stand in the layout, as members.
    for (const auto& m : squad->allies) EXPECT_TRUE(m->game_object().compare_tag(Run_Ally::kTagMember));
}

TEST_F(RunnerSquad, PartnerGatesSinkTogetherAndThreeAtOneDepthLinkInRow) {
    Run_DataMap data;
    data.boards = {gate(20, Calculator::Addition, 5, -2), gate(20.005f, Calculator::Subtraction, 3, 2),
                   gate(20, Calculator::Multiplication, 2, 6), gate(40, Calculator::Addition, 1)};
    add_track(data);
    boot();
    ASSERT_EQ(lc->boardChanges.size(), 4u);
    Run_BoardChange* a = lc->boardChanges[0].get();
    Run_BoardChange* b = lc->boardChanges[1].get();
    Run_BoardChange* c = lc->boardChanges[2].get();
    Run_BoardChange* d = lc->boardChanges[3].get();
    EXPECT_EQ(a->near.get(), b);
    EXPECT_EQ(b->near.get(), c);
    EXPECT_EQ(c->near.get(), b);
    EXPECT_FALSE(d->near);
    play();
    seconds(3.0);  // through the +5 on the left side of the row
    EXPECT_EQ(squad->GetCount(), 6);
    // The +5 sank its partner and the partner's partner: the row is gone.
    EXPECT_EQ(lc->boardChanges.size(), 1u);
    EXPECT_TRUE(a->passed() && b->passed() && c->passed());
    seconds(3.5);  // sunk and back in the pool
    EXPECT_FALSE(a->game_object().active_self());
}

TEST_F(RunnerSquad, LosingTheLastMemberOpensTheLosePanelOnce) {
    Run_DataMap data;
    data.boards = {gate(20, Calculator::Subtraction, 10)};
    add_track(data);
    boot();
    play();
    grow_to(6);
    seconds(3.0);
    EXPECT_EQ(squad->GetCount(), 0);
    EXPECT_FALSE(squad->_isMove);
    EXPECT_TRUE(shown(stage.canvas->lose));
    EXPECT_FALSE(shown(stage.canvas->btnCanvasJoy));
    squad->RemoveAlly(3);  // nothing left to remove: no second loss
    EXPECT_EQ(run_events(), (std::vector<std::string>{"run_start_level_1 1=1", "run_level_lose_1 1=1"}));
}

TEST_F(RunnerSquad, ImmunityAfterAReviveSparesTheSquadFromGates) {
    Run_DataMap data;
    data.boards = {gate(12, Calculator::Subtraction, 3), gate(40, Calculator::Subtraction, 3)};
    add_track(data);
    boot();
    play();
    grow_to(4);
    squad->Immortal();
    seconds(1.5);  // the first gate, 1.5 s into the immunity
    EXPECT_EQ(squad->GetCount(), 4);
    EXPECT_TRUE(lc->boardChanges.size() == 1u);  // passed anyway: it cannot be taken later
    seconds(0.6);
    EXPECT_FALSE(squad->immortal);
    seconds(3.5);
    EXPECT_EQ(squad->GetCount(), 1);
}

TEST_F(RunnerSquad, HundredsOfMembersStopAtTheLimit) {
    Run_DataMap data;
    for (int i = 0; i < 12; ++i) data.boards.push_back(gate(10.0f + 10.0f * i, Calculator::Multiplication, 2));
    add_track(data);
    boot();
    play();
    seconds(17.0);
    EXPECT_EQ(squad->GetCount(), Run_Control::kMaxMembers);
    EXPECT_EQ(squad->txtCount->text(), std::to_string(Run_Control::kMaxMembers));
    EXPECT_EQ(squad->runFormation->_curCol, 7);
    squad->AddAlly(1'000'000);
    frames(2);
    EXPECT_EQ(squad->GetCount(), Run_Control::kMaxMembers);
}

}  // namespace
