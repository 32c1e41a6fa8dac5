// The poses a frame's crowd figures share: one per build, state and moment of the clip, the clip
// times rounded so a squad that joined over several frames still shares a few.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/scene3d/crowd_pose_cache.h"

using namespace zg;

namespace {

// Makes a crowd member already part way into its clip. The time is a fraction of the state's
// length: 0.25 of Run is 0.15 s, but of RunBack 0.175 s.
CharacterModel* figure(Engine& engine, const CharacterLook& look, const char* state, float normalized_time) {
    GameObject* o = engine.create("member");
    CharacterModel* m = o->add_component<CharacterModel>(look);
    m->set_crowd(true);
    Animator* a = o->add_component<Animator>();
    a->add_state("Run", 0.6f, true);
    a->add_state("RunBack", 0.7f, true);
    a->play(state, 0, normalized_time);
    return m;
}

// Compares matrices exactly, which holds only when both rigs were built from identical poses; a
// few milliseconds of clip time are enough to tell them apart.
bool same_rig(const CharacterRig& a, const CharacterRig& b) {
    return a.torso == b.torso && a.head == b.head && a.arm[0] == b.arm[0] && a.arm[1] == b.arm[1] &&
           a.leg[0] == b.leg[0] && a.leg[1] == b.leg[1] && a.hand[1] == b.hand[1];
}

TEST(CrowdPoseCache, FiguresOfOneBuildInOneStateAndPhaseShareOnePose) {
    Engine engine;
    CharacterLook stocky;
    stocky.girth = 1.3f;
    CharacterModel* a = figure(engine, {}, "Run", 0.25f);
    CharacterModel* b = figure(engine, {}, "Run", 0.254f);  // 2.4 ms later in the clip
    CharacterModel* late = figure(engine, {}, "Run", 0.5f);
    CharacterModel* back = figure(engine, {}, "RunBack", 0.25f);
    CharacterModel* other_build = figure(engine, stocky, "Run", 0.25f);
    CharacterModel* gun = figure(engine, {}, "Run", 0.25f);
    gun->set_crowd_item(CharacterItem::Gun);  // aims: another stance
    // Moves a to 0.1667 s and b to 0.1691 s. In sixtieths that is 10 and 10.14, so both round to
    // 10.
    engine.step(1.0 / 60);

    CrowdPoseCache cache;
    const uint32_t shared = cache.pose_of(*a);
    EXPECT_EQ(cache.pose_of(*b), shared);
    for (const CharacterModel* m : {late, back, other_build, gun}) EXPECT_NE(cache.pose_of(*m), shared);
    // The shared pose plus late, back, other_build and gun. b adds none.
    EXPECT_EQ(cache.size(), 5u);

    // Every sharer draws the pose of the rounded time, the same for all of them.
    CharacterRig expected;
    // Worked out from b although a was the one that filled the entry, so a match shows that the
    // stored pose favours neither.
    build_character_rig(b->look, b->pose_from(CrowdPoseCache::rounded(b->pose_source())), expected);
    EXPECT_TRUE(same_rig(cache[shared].rig, expected));
    CharacterRig own;
    b->rig(own);
    EXPECT_FALSE(same_rig(own, expected)) << "the figure's own pose is of its exact time";

    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    // Indices start again from 0 after a clear, so those handed out before it must not be kept.
    EXPECT_EQ(cache.pose_of(*late), 0u);
}

TEST(CrowdPoseCache, ClipTimesRoundToTheFrameAndLoopsByTheirPhase) {
    struct Case {
        const char* what;
        ActionTime at;
        float rounded;
    };
    // Times are rounded before they wrap: 0.599 s is 35.94 sixtieths, which rounds to 36, or 0.6
    // s, a full cycle and so 0. In the first case 0.2085 s is 12.51 sixtieths and goes up to 13.
    const Case cases[] = {
        {"to the nearest sixtieth", {CharacterAction::Run, 0.2085f, 0.6f, true}, 0.2f + 1.0f / 60},
        {"a loop by its phase", {CharacterAction::Run, 0.6f * 7 + 0.1f, 0.6f, true}, 0.1f},
        {"the end of a cycle is its start", {CharacterAction::Run, 0.599f, 0.6f, true}, 0.0f},
        {"a clip of no length cycles at its action's", {CharacterAction::Run, 0.65f, 0.0f, true}, 0.05f},
        {"a one-shot holds on", {CharacterAction::Die, 2.5f, 0.8f, false}, 2.5f},
    };
    for (const Case& c : cases) {
        CharacterPoseSource s;
        s.current = c.at;
        EXPECT_NEAR(CrowdPoseCache::rounded(s).current.time, c.rounded, 1e-5f) << c.what;
    }
    CharacterPoseSource fading;
    fading.current = {CharacterAction::Run, 0.1f, 0.6f, true};
    fading.previous = {CharacterAction::Idle, 1.0f, 2.0f, true};
    // Near enough to 1 to be rounded up to it, so the pose being left no longer keeps this figure
    // from sharing.
    fading.weight = 0.97f;
    EXPECT_EQ(CrowdPoseCache::rounded(fading).weight, 1.0f) << "a fade all but over shares the settled pose";
}

}  // namespace
