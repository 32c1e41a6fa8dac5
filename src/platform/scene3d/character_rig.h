#pragma once
// The figure's joints: from a look (proportions) and a pose (angles) to the model-space frame of
// every part. The renderer puts a mesh on each frame; gameplay can ask where the hand or the
// business end of the held item is (the muzzle a beam starts from, the hand a bomb leaves).
//
// Model space: feet on the origin, facing +Z, +Y up, the right hand on +X; one unit is one world
// unit before the object's transform. Part frames carry the part's size, so each part's mesh is
// made once at unit size:
//   torso        a unit block from y = 0 (hips) to 1 (shoulders), centred on x and z
//   head         a unit ball centred on the origin
//   arm, leg     a unit limb hanging from the origin (joint) down to y = -1
//   cape         a unit sheet hanging from the origin down to y = -1 at the back
//   hand         the grip of a held item; uniform scale of the figure's height times item_size.
//                Items lie along the hand's +Z when the arm hangs (blades ahead), or along its -Y
//                (gun barrels, continuing the arm), or its +Y (staffs, upright)
#include "platform/math.h"
#include "platform/scene3d/character_look.h"
#include "platform/scene3d/character_pose.h"

namespace zg {

// Sizes of the figure in world units (before the transform's scale), from its look.
struct CharacterProportions {
    float height, hip_height, torso_height, torso_width, torso_depth;
    float head_size, neck, arm_length, arm_thickness, leg_length, leg_thickness, leg_spacing;
};
CharacterProportions character_proportions(const CharacterLook& look);

struct CharacterRig {
    Mat4 torso{1}, head{1}, cape{1};
    Mat4 arm[2]{Mat4(1), Mat4(1)};  // [0] left, [1] right
    Mat4 leg[2]{Mat4(1), Mat4(1)};
    Mat4 hand[2]{Mat4(1), Mat4(1)};  // item grips
};

void build_character_rig(const CharacterLook& look, const CharacterPose& pose, CharacterRig& out);

// The business end of an item (blade tip, muzzle, lens, orb) in its hand's frame.
Vec3 item_tip_offset(CharacterItem item);

}  // namespace zg
