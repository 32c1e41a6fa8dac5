// The runner's screens and camera: play, lose, revive, the analytics events and the follow.
#include "platform/tween/tween_manager.h"
#include "runner_fixture.h"
#include "ui/NotiPopup.h"

namespace {

using namespace runner_test;

// The one track has a -5 gate at depth 20, enough to take the single member a squad starts with,
// so a run without recruits ends in a loss. SetUp stops short of boot(), which leaves each test
// free to add tracks or change the unlocked level first.
class RunnerScreens : public RunnerFixture {
protected:
    void SetUp() override {
        Run_DataMap data;
        data.boards = {gate(20, Calculator::Subtraction, 5)};
        add_track(data);
    }
};

TEST_F(RunnerScreens, PlayTwiceStartsOnceAndTheCameraTakesItsRunningPose) {
    boot();
    Run_CamController* cam = stage.camera;
    EXPECT_EQ(camera->transform().position(), squad->transform().position() + cam->offsetStart);
    stage.canvas->PlayGameRun();
    stage.canvas->PlayGameRun();
    frames(1);
    // A press one frame later must be ignored as well: the event list below holds a single start.
    stage.canvas->PlayGameRun();
    EXPECT_FALSE(shown(stage.canvas->btnPlay));
    EXPECT_FALSE(squad->_isMove);
    // The squad stands still right after the press and has to be running within 0.4 s.
    seconds(0.4);
    EXPECT_TRUE(squad->_isMove);
    EXPECT_TRUE(cam->_isFollow);
    EXPECT_EQ(run_events(), (std::vector<std::string>{"run_start_level_1 1=1"}));
    // With limitPosX (-4, 4) the camera stays at 4 while the squad goes on to 6 and beyond.
    engine.input().set_joystick_axis(1.0f);
    // One second at 8 units forward keeps the squad short of the gate at 20, so it is still alive
    // when its position is read.
    seconds(1.0);
    EXPECT_GT(squad->transform().position().x, 6.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 4.0f);
    EXPECT_NEAR(camera->transform().position().z - squad->transform().position().z, cam->offsetRun.z, 0.2f);
}

TEST_F(RunnerScreens, TheLosePanelOffersNoThanksAfterThreeSecondsAndPlayAgainRebuilds) {
    // Level 4 is an index from 0: SetUp's track, three empty ones, then a copy of the first with
    // its gate. The events count from 1, hence the 5 in their names.
    PrefData(engine).set_level_unlock(4);
    add_track({});
    add_track({});
    add_track({});
    add_track(datas[0]);
    boot();
    ASSERT_EQ(lc->lv, 4);
    play();
    // Stepping frame by frame ends the loop on the frame the panel appears, so the three seconds
    // below are measured from there.
    for (int f = 0; f < 60 * 4 && !shown(stage.canvas->lose); ++f) frames(1);  // through the -5
    ASSERT_TRUE(shown(stage.canvas->lose));
    EXPECT_EQ(run_events().back(), "run_level_lose_5 5=5");
    // One frame short of three seconds the button is still hidden; the next frame must bring it.
    seconds(3.0 - 1.0 / 60);
    EXPECT_FALSE(shown(stage.canvas->noThank));
    frames(1);
    EXPECT_TRUE(shown(stage.canvas->noThank));
    stage.canvas->PlayAgain();
    frames(2);
    EXPECT_FALSE(shown(stage.canvas->lose));
    EXPECT_TRUE(shown(stage.canvas->btnPlay));
    EXPECT_EQ(squad->GetCount(), 1);
    // The gate that caused the loss left this list when it was passed, so a size of 1 means the
    // track was built anew.
    EXPECT_EQ(lc->boardChanges.size(), 1u);
    EXPECT_NEAR(squad->transform().position().z, 0.0f, 1e-4f);
    EXPECT_EQ(run_events().back(), "run_play_again_lv_5 5=5");
}

TEST_F(RunnerScreens, AFailedVideoShowsTheNoticeAndLeavesThePanel) {
    boot();
    play();
    seconds(2.5);
    ASSERT_TRUE(shown(stage.canvas->lose));
    // With no video ready the request is refused, and the squad must stay at 0 members.
    AdsAdapter::instance->rewardedAd = false;
    stage.canvas->Revive();
    frames(2);
    NotiPopup* noti = engine.find_component<NotiPopup>(true);
    ASSERT_NE(noti, nullptr);
    EXPECT_TRUE(noti->game_object().active_self());
    EXPECT_EQ(noti->txtNoti->text(), "Watch failed, try again!");
    EXPECT_TRUE(shown(stage.canvas->lose));
    EXPECT_EQ(squad->GetCount(), 0);
}

TEST_F(RunnerScreens, TracksPastTheAuthoredOnesAreDrawnFromTheSixthOn) {
    // Together with SetUp's track this makes 20, indices 0 to 19, so level 25 lies past the last
    // one.
    for (int i = 0; i < 19; ++i) add_track({});
    PrefData(engine).set_level_unlock(25);
    boot();
    std::vector<bool> drawn(20, false);
    for (int i = 0; i < 40; ++i) {
        // These bounds also keep the index into drawn valid.
        ASSERT_GE(lc->lv, 5);
        ASSERT_LE(lc->lv, 19);
        drawn[static_cast<size_t>(lc->lv)] = true;
        lc->ReloadRun();
        frames(1);
    }
    // The draw is random, so the test asks only for more than one distinct track in 40 reloads.
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 1);
    // Only the live track stays in the scene.
    size_t tracks = 0;
    // A replaced track may still be listed as a child while its destruction is pending, so those
    // are not counted.
    for (size_t i = 0; i < lc->game_object().child_count(); ++i)
        tracks += !lc->game_object().child(i)->destroy_pending();
    EXPECT_EQ(tracks, 1u);
}

}  // namespace

namespace {

using namespace runner_test;

class RunnerCamera : public RunnerFixture {};

TEST_F(RunnerCamera, TiltsOnRampsAndHandsOverAtOnceOnlyOnForwardTracks) {
    Run_DataMap backward;
    backward.forward = false;
    add_track({});
    add_track(backward);
    boot();
    Run_CamController* cam = stage.camera;
    play();
    cam->ChangeCamera(CameraType::Up);
    seconds(1.0);
    EXPECT_LT(glm::distance(camera->transform().euler_angles(), cam->angleUp), 0.05f);
    cam->ChangeCamera(CameraType::Back);  // no pose: nothing moves
    // This also needs the tilt to Up to be over, which the full second above allows for.
    EXPECT_FALSE(engine.tweens().is_tweening(camera));

    int handed = 0;
    cam->MoveMerge([&handed] { ++handed; });
    EXPECT_EQ(handed, 1);  // forward: in the same moment as the camera's move
    EXPECT_FALSE(cam->_isFollow);

    // Backward, after the finish: only once the camera has turned to the board's angles.
    PrefData(engine).set_level_unlock(1);
    lc->ReloadRun();
    frames(2);
    // The flag is set by hand, which spares the test the run to the finish.
    lc->endBackWard = true;
    handed = 0;
    cam->MoveMerge([&handed] { ++handed; });
    frames(1);
    EXPECT_EQ(handed, 0);
    // The loop stops on the very frame of the handover, so the angles checked below are those the
    // callback's receiver would find; ten seconds is the limit.
    for (int f = 0; f < 60 * 10 && handed == 0; ++f) frames(1);
    EXPECT_EQ(handed, 1);
    EXPECT_LT(glm::distance(camera->transform().euler_angles(), cam->angleGameMerge), 0.05f);
}

}  // namespace
