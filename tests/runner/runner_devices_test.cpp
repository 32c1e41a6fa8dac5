// The track's hazards and devices: bridges, keys and fences, switches, bombs, obstacles, ramps.
#include "platform/anim/particle_effect.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Bomb.h"
#include "runner/Run_FlySlope.h"
#include "runner/Run_Key.h"
#include "runner/Run_Obstacle.h"
#include "runner/Run_Switch.h"
#include "runner_fixture.h"
#include "ui/LuckyBoxPopup.h"

namespace {

using namespace runner_test;

// Adds nothing to the shared fixture, because each test needs a track of its own and must add it
// before boot(). Bridges, keys, obstacles and the ramp are met by running into them, which tests
// their triggers too. The switch and the bomb are built on the spot and set off by a direct call,
// so their timing starts at a known frame. Waits are counted in fixed frames, which lets a check
// sit just before and just after a delay.
class RunnerDevices : public RunnerFixture {};

// The fall and the loss are separate events: members still count while the squad drops, and go
// together when the delay ends.
TEST_F(RunnerDevices, ASquadAtTheGapBeforeTheBridgeIsDownFallsAndIsLostThreeSecondsLater) {
    add_track({}, {.bridge = true, .gap_z = 20.0f});
    boot();
    Run_Bridge* bridge = lc->GetCurMap()->bridge.get();
    play();
    grow_to(3);
    // Stops on the frame of the fall, so the 3 s are measured from there: all three members remain
    // at 2.9 s and none at 3.1 s. The limit of 4 s keeps a squad that misses the gap from looping
    // on.
    for (int f = 0; f < 60 * 4 && !bridge->dieByBridge; ++f) frames(1);  // the squad reaches the gap
    ASSERT_TRUE(bridge->dieByBridge);
    EXPECT_TRUE(squad->_rigid->use_gravity());
    seconds(2.9);
    EXPECT_EQ(squad->GetCount(), 3);
    seconds(0.2);
    EXPECT_EQ(squad->GetCount(), 0);
    EXPECT_TRUE(shown(stage.canvas->lose));
    // A revive continues at the bridge's revive point, on its feet.
    stage.canvas->Revive();
    frames(6);
    const zg::Vec3 at = squad->transform().position();
    // The revive point lies five units past the gap; the squad has already run a little in these
    // frames, hence the wide tolerance.
    EXPECT_NEAR(at.z, bridge->posRevive->transform().position().z, 1.0f);  // and runs on
    EXPECT_FALSE(squad->_rigid->use_gravity());
    EXPECT_EQ(squad->GetCount(), 1);
}

TEST_F(RunnerDevices, ALoweredBridgeIsCrossedAndAFallOfAnEarlierAttemptLosesNothing) {
    add_track({}, {.bridge = true, .gap_z = 20.0f});
    boot();
    Run_Bridge* bridge = lc->GetCurMap()->bridge.get();
    // Lowered before the run starts, so the squad meets a closed gap.
    bridge->MergeBridge();
    play();
    seconds(3.5);
    EXPECT_FALSE(bridge->dieByBridge);
    EXPECT_EQ(squad->GetCount(), 1);
    // Fall, then play again before the 3 s are over: the new attempt keeps its member.
    stage.canvas->PlayAgain();
    play();
    seconds(2.5);
    ASSERT_TRUE(bridge->dieByBridge);  // raised again by the rebuild
    stage.canvas->PlayAgain();
    // Longer than the 3 s between fall and loss, so a loss left over from the earlier attempt
    // would show here.
    seconds(3.5);
    EXPECT_EQ(squad->GetCount(), 1);
    EXPECT_FALSE(shown(stage.canvas->lose));
}

TEST_F(RunnerDevices, KeysAddToTheStoreUpToThreeOnceEachAndPlayAgainDoesNotPlaceTakenOnes) {
    Run_DataMap data;
    // The first key lies on the squad's line; the second is 8 units to the side and stays untaken
    // for the restart checks.
    data.keys = {PosAngleObj({0, 0, 10}, {0, 0, 0}), PosAngleObj({8, 0, 60}, {0, 0, 0})};
    data.fences = {PosAngleObj({5, 0, 30}, {0, 0, 0}), PosAngleObj({-5, 0, 30}, {0, 0, 0})};
    add_track(data);
    LuckyBoxPopup::set_key_count(engine, 2);
    boot();
    EXPECT_EQ(lc->KeysPlaced(), 2u);
    EXPECT_EQ(lc->FencesPlaced(), 2u);
    for (const auto& f : pool().runFence.actives) EXPECT_EQ(f->transform().local_scale(), zg::Vec3(2, 2, 2));
    play();
    seconds(1.3);  // the first key is touched
    Run_Key* key = nullptr;
    for (const auto& k : pool().runKey.actives)
        if (k->get_component<Run_Key>()->picked()) key = k->get_component<Run_Key>();
    ASSERT_NE(key, nullptr);
    key->DropKey();  // touched again on its way up
    seconds(1.3);
    EXPECT_EQ(LuckyBoxPopup::key_count(engine), 3);
    EXPECT_FALSE(key->game_object().active_self());
    // Play again: the fences and the untaken key come back, once each; the taken key does not.
    for (int i = 0; i < 3; ++i) lc->RestartLv(true);
    EXPECT_EQ(lc->KeysPlaced(), 1u);
    // Three restarts in a row would leave eight fences if the old ones were not returned first.
    EXPECT_EQ(lc->FencesPlaced(), 2u);
    EXPECT_EQ(pool().runFence.actives.size(), 2u);
    // With three stored, a key only disappears.
    engine.create("k")->add_component<Run_Key>()->DropKey();
    seconds(1.3);
    EXPECT_EQ(LuckyBoxPopup::key_count(engine), 3);
}

// The second step comes while the plate is still down. The plate must keep its true rest height of
// 1.0: pressed again it stays at 0.8 instead of sinking further, and it rises to 1.0, not to 0.8.
TEST_F(RunnerDevices, ASwitchSteppedOnTwiceRunsTwiceAndComesBackToItsPlace) {
    add_track({});
    boot();
    zg::GameObject* o = engine.create("switch");
    zg::GameObject* plate = engine.create("plate", o);
    plate->transform().set_position({0, 1, 0});
    auto* sw = o->add_component<Run_Switch>();
    sw->mesh = plate->add_component<zg::MeshRenderer>();
    sw->danger = true;
    int runs = 0;
    sw->onPick.push_back([&runs] { ++runs; });
    // The switch takes on its danger colour only once a frame has run.
    frames(1);
    EXPECT_EQ(sw->mesh->color(), Run_Switch::_orange);
    sw->OnPick();
    seconds(1.0);
    sw->OnPick();
    EXPECT_EQ(runs, 2);
    EXPECT_NEAR(plate->transform().position().y, 0.8f, 1e-5f);
    EXPECT_EQ(sw->mesh->color(), Run_Switch::kCyan);
    seconds(2.1);
    EXPECT_NEAR(plate->transform().position().y, 1.0f, 1e-5f);
    EXPECT_EQ(sw->mesh->color(), Run_Switch::_orange);
}

// Seven members less the three nearest leaves four. The bomb stands well to the right, so the
// distances differ clearly across the layout, and the squad is stopped to keep the order valid
// until the blast.
TEST_F(RunnerDevices, ABombTakesTheMembersNearestToItEvenDuringImmunity) {
    add_track({});
    boot();
    play();
    grow_to(7);
    seconds(1.0);  // laid out
    squad->Stop();
    squad->Immortal();
    const zg::Vec3 right = squad->transform().position() + zg::Vec3(10, 0, 0);
    auto* bomb = engine.create("bomb")->add_component<Run_Bomb>();
    bomb->transform().set_position(right);
    // A copy, since the explosion removes members from the squad's own list.
    std::vector<zg::Ref<Run_Ally>> by_distance = squad->allies;
    std::stable_sort(by_distance.begin(), by_distance.end(), [&](const auto& a, const auto& b) {
        return glm::distance(a->transform().position(), right) < glm::distance(b->transform().position(), right);
    });
    bomb->Explosive();
    seconds(0.25);
    EXPECT_EQ(squad->GetCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::count(squad->allies.begin(), squad->allies.end(), by_distance[static_cast<size_t>(i)]), 0);
    seconds(1.5);
    EXPECT_FALSE(bomb->game_object().active_self());
}

TEST_F(RunnerDevices, AnObstacleKillsTheMembersThatTouchItUnlessTheSquadIsImmune) {
    add_track({});
    boot();
    zg::GameObject* skull = engine.create("skull");
    auto* effect = skull->add_component<zg::ParticleEffect>();
    // Without this the effect could be playing from the start, and the last check would not show
    // that a death set it off.
    effect->set_play_on_awake(false);
    lc->particleSkulls.emplace_back(effect);
    const auto obstacle_at = [&](float z) {
        zg::GameObject* o = engine.create("saw");
        o->transform().set_position({0, 0, z});
        o->add_component<zg::BoxCollider>(zg::Vec3(1, 2, 1))->set_trigger(true);
        o->add_component<Run_Obstacle>();
    };
    // The first obstacle is reached while the immunity lasts, the second after it has run out.
    obstacle_at(15.0f);
    obstacle_at(40.0f);
    play();
    grow_to(3);
    squad->Immortal();
    seconds(2.0);
    EXPECT_EQ(squad->GetCount(), 3);
    seconds(3.5);  // the second one, with no immunity
    // The obstacle is one unit wide, so how many members touch it depends on the layout; only a
    // loss is certain.
    EXPECT_LT(squad->GetCount(), 3);
    EXPECT_TRUE(effect->is_playing());
}

// The landing is at height 4 and the apex at about 9, so the arc rises some five units above where
// it ends.
TEST_F(RunnerDevices, ARampThrowsTheSquadOverItsApexToTheLandingAndRunsOn) {
    add_track({});
    boot();
    zg::GameObject* ramp = engine.create("ramp");
    ramp->transform().set_position({0, 0, 10});
    ramp->add_component<zg::BoxCollider>(zg::Vec3(6, 2, 1))->set_trigger(true);
    auto* slope = ramp->add_component<Run_FlySlope>();
    zg::GameObject* landing = engine.create("landing");
    landing->transform().set_position({0, 4, 30});
    slope->posTo = landing;
    play();
    float top = -1.0f;
    bool tilted = false;
    for (int f = 0; f < 60 * 4; ++f) {
        frames(1);
        top = std::max(top, squad->transform().position().y);
        // The camera's tween may be over before the loop ends, so it is looked for on each frame
        // and remembered.
        tilted = tilted || engine.tweens().is_tweening(camera);
    }
    // The height is sampled once a frame and can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(top, 9.0f, 0.3f);
    EXPECT_TRUE(squad->_isMove);
    EXPECT_GT(squad->transform().position().z, 30.0f);
    // After landing the squad keeps running at the landing's height and does not drop back to the
    // ground.
    EXPECT_NEAR(squad->transform().position().y, 4.0f, 1e-3f);
    EXPECT_TRUE(slope->_collider->enabled());
    EXPECT_TRUE(tilted);
}

}  // namespace
