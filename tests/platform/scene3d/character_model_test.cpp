// Character figures with no renderer: where the pose comes from, the colours of each side, and
// where the rig puts the parts (what gameplay asks of a figure: its hand, its muzzle).
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/scene3d/character_model.h"

using namespace zg;

namespace {

// One frame at 60 per second, so the frame counts below turn into clip times: 12 frames are 0.2 s
// and 30 are 0.5 s.
constexpr double kDt = 1.0 / 60;

class CharacterModelTest : public ::testing::Test {
protected:
    CharacterModel* add_figure(const CharacterLook& look = {}, GameObject* parent = nullptr) {
        GameObject* o = engine.create("unit", parent);
        return o->add_component<CharacterModel>(look);
    }
    // Idle is added first and is the state an animator stands in until something is played, which
    // several tests rely on. Idle and Run loop; Attack and Die play once.
    static Animator* add_states(Animator* a) {
        a->add_state("Idle", 2.0f, true);
        a->add_state("Attack", 0.5f, false);
        a->add_state("Run", 0.6f, true);
        a->add_state("Die", 0.8f, false);
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    Engine engine;
};

TEST_F(CharacterModelTest, PoseSourceReadsTheAnimatorOnTheObject) {
    CharacterModel* m = add_figure();
    // The animator is added after the model, so the model has to find it when asked rather than
    // only when it is created.
    Animator* a = add_states(m->game_object().add_component<Animator>());
    EXPECT_EQ(m->animator(), a);
    a->play("Attack");
    frames(12);
    const CharacterPoseSource s = m->pose_source();
    EXPECT_EQ(s.current.action, CharacterAction::Attack);
    EXPECT_NEAR(s.current.time, 12 * kDt, 1e-5);
    EXPECT_EQ(s.current.length, 0.5f);
    EXPECT_FALSE(s.current.loop);
    // A weight of 1 means the current action alone, with nothing left of a previous one.
    EXPECT_EQ(s.weight, 1.0f);
}

TEST_F(CharacterModelTest, AnimatorBelowTheModelIsFoundAndAReplacementAfterItGoes) {
    CharacterModel* m = add_figure();
    GameObject* rig = engine.create("rig", &m->game_object());
    Animator* first = add_states(rig->add_component<Animator>());
    first->play("Run");
    EXPECT_EQ(m->animator(), first);
    EXPECT_EQ(m->pose_source().current.action, CharacterAction::Run);

    // The model has already found the animator on this object. After the destroy and a frame it
    // must let go of that one and search again, or the replacement would never be read.
    engine.destroy(rig);
    frames(1);
    Animator* second = add_states(m->game_object().add_component<Animator>());
    second->play("Die");
    EXPECT_EQ(m->animator(), second);
    EXPECT_EQ(m->pose_source().current.action, CharacterAction::Die);

    // One set by hand wins over the one found.
    Animator* other = add_states(engine.create("elsewhere")->add_component<Animator>());
    // Nothing was played on this animator, so it stands in Idle while the one on the figure plays
    // Die. Reading Idle therefore shows which of the two was used.
    m->set_animator(other);
    EXPECT_EQ(m->pose_source().current.action, CharacterAction::Idle);
}

TEST_F(CharacterModelTest, WithoutAnAnimatorTheFigureIdlesOnTheGameClock) {
    CharacterModel* m = add_figure();
    // With no animator the clip time is the game time: 30 frames give 0.5 s.
    frames(30);
    const CharacterPoseSource s = m->pose_source();
    EXPECT_EQ(s.current.action, CharacterAction::Idle);
    EXPECT_NEAR(s.current.time, 0.5f, 1e-4f);
}

TEST_F(CharacterModelTest, CrossFadeBlendsFromThePreviousPose) {
    CharacterModel* m = add_figure();
    Animator* a = add_states(m->game_object().add_component<Animator>());
    frames(3);
    // Taken before the fade begins, as the pose the blend is measured from.
    const CharacterPose idle = m->pose();
    a->cross_fade("Die", 0.2f);
    // The fade lasts 0.2 s, or 12 frames, so 6 frames give a weight of 0.5.
    frames(6);  // half way through the fade
    const CharacterPoseSource s = m->pose_source();
    EXPECT_EQ(s.current.action, CharacterAction::Die);
    EXPECT_EQ(s.previous.action, CharacterAction::Idle);
    EXPECT_NEAR(s.weight, 0.5f, 1e-4f);
    // The dying pose at the same clip time but without the blend. It needs the same attack style
    // and grip as the model's own pose to be comparable, and the blend must fall between it and
    // the idle pose.
    const CharacterPose die_alone = evaluate_pose(s.current, resolved_attack_style(m->look), two_handed(m->look.item));
    const CharacterPose blended = m->pose();
    // Arms go up as a figure dies; half way through the fade they are half way there.
    EXPECT_GT(blended.arm_forward[0], idle.arm_forward[0] + 1);
    EXPECT_LT(blended.arm_forward[0], die_alone.arm_forward[0] - 1);
    // 13 frames in all, one more than the fade needs, so rounding in the summed time can't leave
    // it just short of 1.
    frames(7);
    EXPECT_EQ(m->pose_source().weight, 1.0f);
}

TEST(CharacterPalette, EnemiesTakeTheirOwnColoursAndAlliesKeepTheLook) {
    CharacterLook look;
    // Both palettes come from one look, so any difference between them is due to the tint alone.
    const CharacterPalette ally = resolve_palette(look, FigureTint::Plain);
    const CharacterPalette enemy = resolve_palette(look, FigureTint::Hostile);
    EXPECT_EQ(ally.body, look.body);
    EXPECT_EQ(ally.accent, look.accent);
    EXPECT_FALSE(ally.glowing_eyes);
    EXPECT_GT(enemy.body.r, ally.body.r + 0.2f) << "the enemy's body turns towards red";
    EXPECT_LT(enemy.body.b, ally.body.b - 0.2f);
    EXPECT_EQ(enemy.accent, kHostileMarking);
    EXPECT_TRUE(enemy.glowing_eyes);
    // What the unit is (skin, weapon, headgear) stays recognisable on either side.
    EXPECT_EQ(enemy.skin, ally.skin);
    EXPECT_EQ(enemy.item, ally.item);
    EXPECT_EQ(enemy.headgear, ally.headgear);
}

// GLM stores matrices by column, so the fourth column holds the translation, which is where the
// part's own origin ends up.
Vec3 origin_of(const Mat4& m) { return Vec3(m[3]); }
// The 1 in w makes the translation apply; with 0 only the rotation and scale would.
Vec3 point_of(const Mat4& m, const Vec3& local) { return Vec3(m * Vec4(local, 1)); }

// Goes from look and action to a pose and then to part matrices without an engine or animator, so
// the rig tests choose the exact clip time themselves.
CharacterRig rig_at(const CharacterLook& look, CharacterAction action, float time, float length = 0,
                    bool loop = false) {
    CharacterRig r;
    build_character_rig(
        look, evaluate_pose({action, time, length, loop}, resolved_attack_style(look), two_handed(look.item)), r);
    return r;
}

TEST(CharacterRig, StandingFigureFillsItsHeightFacingForward) {
    CharacterLook look;
    look.height = 2.0f;
    const CharacterRig r = rig_at(look, CharacterAction::Idle, 0, 0, true);
    // The head's top is at 0.5 in its own space, and a leg's sole below is at -1, so these points
    // follow any scale held in the matrices.
    const float top = point_of(r.head, {0, 0.5f, 0}).y;
    EXPECT_NEAR(top, 2.0f, 0.1f);
    for (const Mat4& leg : r.leg) EXPECT_NEAR(point_of(leg, {0, -1, 0}).y, 0.0f, 0.03f) << "feet on the ground";
    EXPECT_GT(origin_of(r.arm[1]).x, 0.1f) << "the right arm on +X";
    EXPECT_LT(origin_of(r.arm[0]).x, -0.1f);
    // The eyes (the head's +Z) look ahead.
    EXPECT_GT(point_of(r.head, {0, 0, 0.5f}).z, origin_of(r.head).z + 0.3f);
}

TEST(CharacterRig, TheDeadLieOnTheirBacksAndStayDown) {
    CharacterLook look;
    const CharacterRig standing = rig_at(look, CharacterAction::Idle, 0, 0, true);
    // 0.8 is exactly the end of the clip and 5.0 is long past it. Both must give the lying pose,
    // since a one-shot holds its end instead of starting over.
    for (float t : {0.8f, 5.0f}) {
        const CharacterRig dead = rig_at(look, CharacterAction::Die, t, 0.8f);
        const Vec3 head = origin_of(dead.head);
        EXPECT_LT(head.y, 0.3f) << "at " << t;
        // The figure faces +Z, so a head at negative z has gone over backwards.
        EXPECT_LT(head.z, -0.4f) << "fell backwards";
        EXPECT_LT(head.y, origin_of(standing.head).y - 0.4f);
    }
}

// Each action moves the figure out of its idle stance somewhere, mid-way through.
TEST(CharacterRig, EveryActionPosesTheFigureDifferentlyFromIdle) {
    CharacterLook look;
    look.item = CharacterItem::Sword;
    const CharacterRig idle = rig_at(look, CharacterAction::Idle, 0.5f, 2.0f, true);
    // Counts from 1 to leave out the idle stance, which would be compared with itself.
    for (int i = 1; i < kCharacterActionCount; ++i) {
        const auto action = static_cast<CharacterAction>(i);
        // 0.2 s into a 0.5 s clip is 40% of the way, away from both ends, where a pose may come
        // close to the idle one.
        const CharacterRig r = rig_at(look, action, 0.2f, 0.5f, action_cycles(action));
        float moved = 0;
        const Mat4* a[] = {&idle.torso,  &idle.head,   &idle.arm[0], &idle.arm[1],
                           &idle.leg[0], &idle.leg[1], &idle.hand[1]};
        // Must list the parts in the same order as the array above, because the loop compares them
        // by index.
        const Mat4* b[] = {&r.torso, &r.head, &r.arm[0], &r.arm[1], &r.leg[0], &r.leg[1], &r.hand[1]};
        // Keeps the largest shift of any part, so one moving limb is enough. It is measured at a
        // point away from the part's origin, so a limb that only turns about its joint counts too.
        for (size_t k = 0; k < std::size(a); ++k)
            moved = std::max(moved, glm::distance(point_of(*a[k], {0, -1, 0}), point_of(*b[k], {0, -1, 0})));
        EXPECT_GT(moved, 0.08f) << character_action_name(action);
    }
}

TEST(CharacterRig, LoopingActionsRepeatEachClip) {
    CharacterLook look;
    for (CharacterAction action : {CharacterAction::Run, CharacterAction::Walk, CharacterAction::Spin}) {
        // 0.75 is 0.15 plus one cycle of 0.6, so both times fall on the same moment of the loop.
        const CharacterRig a = rig_at(look, action, 0.15f, 0.6f, true), b = rig_at(look, action, 0.75f, 0.6f, true);
        EXPECT_NEAR(glm::distance(point_of(a.leg[0], {0, -1, 0}), point_of(b.leg[0], {0, -1, 0})), 0.0f, 1e-4f)
            << character_action_name(action);
        EXPECT_NEAR(glm::distance(point_of(a.arm[1], {0, -1, 0}), point_of(b.arm[1], {0, -1, 0})), 0.0f, 1e-4f)
            << character_action_name(action);
    }
}

TEST(CharacterRig, ThrownItemLeavesTheHandAndComesBack) {
    // The clip is 1 s long, so the times below are also fractions of the throw. It doesn't loop,
    // so 1.0 is its end and not its start again.
    const ActionTime at{CharacterAction::Attack, 0, 1.0f, false};
    const auto shown = [&](float t) {
        ActionTime a = at;
        a.time = t;
        return evaluate_pose(a, AttackStyle::Throw, false).item_shown;
    };
    EXPECT_EQ(shown(0.2f), 1.0f);
    EXPECT_EQ(shown(0.6f), 0.0f);
    EXPECT_EQ(shown(1.0f), 1.0f) << "the next one in hand once the throw is over";
}

TEST_F(CharacterModelTest, MuzzleIsAheadOfTheAimingFigureInTheWorld) {
    CharacterLook look;
    look.item = CharacterItem::LaserEmitter;
    CharacterModel* m = add_figure(look);
    m->transform().set_position({5, 0, 2});
    // The quarter turn takes the figure's ahead from +Z to +X and its right from +X to -Z, hence
    // the checks on x for reach and on z for the hand's side.
    m->transform().set_euler_angles({0, 90, 0});  // facing +X
    Animator* a = add_states(m->game_object().add_component<Animator>());
    // Starts half way through the clip. No frame is stepped afterwards, so the positions must come
    // from the animator's present state and not from a pose kept from an earlier frame.
    a->play("Attack", 0, 0.5f);  // braced, arms out ahead
    const Vec3 tip = m->item_tip_position();
    const Vec3 hand = m->hand_position();
    EXPECT_GT(tip.x, 5.3f) << "ahead of the figure";
    EXPECT_GT(tip.x, hand.x + 0.15f) << "beyond the hand";
    // In the right hand, which faces -Z when the figure faces +X.
    EXPECT_LT(tip.z, 2.0f);
    EXPECT_GT(tip.z, 1.7f);
    EXPECT_NEAR(tip.y, 0.55f, 0.15f) << "at about chest height";
}

}  // namespace
