#include "platform/scene3d/character_rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zg {
namespace {

// glm rotations take radians about an axis; the pose speaks degrees.
Mat4 rotate_x(const Mat4& m, float degrees) { return glm::rotate(m, degrees * math::DegToRad, Vec3(1, 0, 0)); }
Mat4 rotate_y(const Mat4& m, float degrees) { return glm::rotate(m, degrees * math::DegToRad, Vec3(0, 1, 0)); }
Mat4 rotate_z(const Mat4& m, float degrees) { return glm::rotate(m, degrees * math::DegToRad, Vec3(0, 0, 1)); }

// A limb joint: out swings the free end sideways (away from the body on either side), forward
// swings it ahead. Rotating about +X by a positive angle moves a hanging end backwards, hence the
// minus.
Mat4 limb(const Mat4& parent, const Vec3& joint, float side, float out, float forward) {
    Mat4 m = glm::translate(parent, joint);
    m = rotate_z(m, side * out);
    return rotate_x(m, -forward);
}

}  // namespace

CharacterProportions character_proportions(const CharacterLook& look) {
    const float h = look.height > 0 ? look.height : 0.0f;
    CharacterProportions p{};
    p.height = h;
    p.hip_height = 0.30f * h;
    p.torso_height = 0.30f * h;
    p.torso_width = 0.34f * h * look.girth;
    p.torso_depth = 0.22f * h * look.girth;
    p.head_size = 0.36f * h * look.head_size;
    p.neck = 0.02f * h;
    p.arm_length = 0.30f * h;
    p.arm_thickness = 0.10f * h * look.limb_thickness;
    p.leg_length = 0.30f * h;
    p.leg_thickness = 0.12f * h * look.limb_thickness;
    p.leg_spacing = 0.085f * h * look.girth;
    return p;
}

void build_character_rig(const CharacterLook& look, const CharacterPose& pose, CharacterRig& out) {
    const CharacterProportions p = character_proportions(look);
    const float h = p.height;

    // The whole figure: lifted and moved, turned, then tipped over about its feet (backwards for
    // a positive fall: the head goes to -Z).
    Mat4 root = glm::translate(Mat4(1), Vec3(0, pose.lift * h, pose.advance * h));
    root = rotate_y(root, pose.yaw);
    root = rotate_z(root, -pose.roll);
    root = rotate_x(root, -pose.fall);

    const Mat4 hips = glm::translate(root, Vec3(0, p.hip_height, 0));
    Mat4 torso = rotate_x(hips, pose.lean);
    torso = rotate_y(torso, pose.twist);
    out.torso = glm::scale(torso, Vec3(p.torso_width, p.torso_height, p.torso_depth));

    Mat4 neck = glm::translate(torso, Vec3(0, p.torso_height + p.neck, 0));
    neck = rotate_y(neck, pose.head_yaw);
    neck = rotate_x(neck, -pose.head_pitch);
    out.head = glm::scale(glm::translate(neck, Vec3(0, 0.5f * p.head_size, 0)), Vec3(p.head_size));

    const float shoulder_x = 0.5f * p.torso_width + 0.5f * p.arm_thickness - 0.01f * h;
    const float shoulder_y = p.torso_height - 0.6f * p.arm_thickness;
    const float grip = h * look.item_size;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Mat4 arm = limb(torso, {side * shoulder_x, shoulder_y, 0}, side, pose.arm_out[i], pose.arm_forward[i]);
        out.arm[i] = glm::scale(arm, Vec3(p.arm_thickness, p.arm_length, p.arm_thickness));
        // Only the right hand turns its item at the wrist; the off hand holds a shield square.
        Mat4 hand = glm::translate(arm, Vec3(0, -p.arm_length, 0));
        if (i == 1) hand = rotate_x(hand, -pose.item_angle);
        out.hand[i] = glm::scale(hand, Vec3(grip));

        const Mat4 leg = limb(hips, {side * p.leg_spacing, 0, 0}, side, pose.leg_out[i], pose.leg_forward[i]);
        out.leg[i] = glm::scale(leg, Vec3(p.leg_thickness, p.leg_length, p.leg_thickness));
    }

    Mat4 cape = glm::translate(torso, Vec3(0, p.torso_height - 0.02f * h, -0.5f * p.torso_depth - 0.01f * h));
    cape = rotate_x(cape, 6 + 55 * pose.cape_lift);
    out.cape = glm::scale(cape, Vec3(p.torso_width * 0.95f, p.torso_height + 0.6f * p.leg_length, 1));
}

Vec3 item_tip_offset(CharacterItem item) {
    switch (item) {
        case CharacterItem::None: return {0, 0, 0};
        case CharacterItem::Sword: return {0, 0, 0.52f};
        case CharacterItem::GreatSword: return {0, 0, 0.72f};
        case CharacterItem::Dagger: return {0, 0, 0.24f};
        case CharacterItem::Club: return {0, 0, 0.44f};
        case CharacterItem::Axe: return {0, 0, 0.46f};
        case CharacterItem::Hammer: return {0, 0, 0.5f};
        case CharacterItem::Spear: return {0, 0, 0.62f};
        case CharacterItem::Bow: return {0, -0.14f, 0};
        case CharacterItem::Crossbow: return {0, -0.36f, 0.05f};
        case CharacterItem::Staff: return {0, 0.62f, 0.04f};
        case CharacterItem::Wand: return {0, 0, 0.28f};
        case CharacterItem::Bomb: return {0, -0.06f, 0.04f};
        case CharacterItem::Gun: return {0, -0.26f, 0.05f};
        case CharacterItem::Rifle: return {0, -0.56f, 0.05f};
        case CharacterItem::LaserEmitter: return {0, -0.26f, 0.05f};
        case CharacterItem::LaserCannon: return {0, -0.54f, 0.06f};
        case CharacterItem::Shield: return {0, -0.02f, 0.07f};
    }
    return {0, 0, 0};
}

}  // namespace zg
