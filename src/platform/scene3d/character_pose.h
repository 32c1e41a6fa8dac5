#pragma once
// The pose of a character figure at a moment of an action: a handful of joint angles (degrees)
// and offsets (in figure heights) that the rig turns into part transforms. Poses are plain
// numbers, so a cross-fade is a blend of two poses.
//
// Angles, for a figure facing +Z with +Y up and its right hand on +X:
//   arm_forward  0 hanging, 90 pointing ahead, 180 straight up, negative behind
//   arm_out      0 at the side, 90 straight out sideways
//   leg_forward  0 straight down, positive ahead
//   lean         the upper body tipping forward (negative: back)
//   twist        the upper body turning towards its right
//   fall         the whole figure tipping backwards about its feet (90: lying on its back)
//   yaw          the whole figure turning towards its right (a spin)
//   item_angle   the held item turning about the wrist, in the arm_forward sense
#include "platform/scene3d/character_action.h"
#include "platform/scene3d/character_look.h"

namespace zg {

struct CharacterPose {
    float lift = 0;     // whole figure up, in heights
    float advance = 0;  // whole figure ahead, in heights
    float fall = 0;
    float yaw = 0;
    float roll = 0;  // whole figure tipping towards its right
    float lean = 0;
    float twist = 0;
    float head_pitch = 0;  // positive: looking up
    float head_yaw = 0;
    float arm_forward[2] = {0, 0};  // [0] left, [1] right
    float arm_out[2] = {8, 8};
    float leg_forward[2] = {0, 0};
    float leg_out[2] = {0, 0};
    float item_angle = 0;
    float cape_lift = 0;   // 0 hanging, 1 streaming out behind
    float glow = 0;        // extra brightness of the glowing parts, 0 to 1
    float item_shown = 1;  // 0 once a thrown item has left the hand
};

// Where an action is in time: seconds into the state and the clip's length and loop flag (a
// length of 0 takes the action's default).
struct ActionTime {
    CharacterAction action = CharacterAction::Idle;
    float time = 0;
    float length = 0;
    bool loop = true;
};

// The pose of `style` (never Auto: resolve it with the look first) acting out `at`.
CharacterPose evaluate_pose(const ActionTime& at, AttackStyle style, bool two_handed_grip);
// `t` 0 gives a, 1 gives b.
CharacterPose blend_poses(const CharacterPose& a, const CharacterPose& b, float t);

// The style a look attacks with.
AttackStyle resolved_attack_style(const CharacterLook& look);

}  // namespace zg
