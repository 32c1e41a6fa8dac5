/*
 * Joins a figure's look, tint and Animator into the pose and palette it is drawn with. Data runs
 * from the Animator's state and clip time through pose_source and pose_from to the rig, from which
 * the hand and item positions are read. Poses and rigs are worked out afresh on each call, so a
 * changed look shows at once. Only the Animator found and the last two state names mapped are
 * remembered, in mutable fields that const methods write.
 */
#include "platform/scene3d/character_model.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

const std::vector<CharacterModel*>& CharacterModel::all(const Engine& engine) {
    return EnabledList<CharacterModel>::of(engine);
}

void CharacterModel::on_enable() { EnabledList<CharacterModel>::add(engine(), this); }
void CharacterModel::on_disable() { EnabledList<CharacterModel>::remove(engine(), this); }

int CharacterModel::layer() const { return game_object().layer(); }

void CharacterModel::set_flash(float amount, const Color& color) {
    flash_ = math::clamp01(amount);
    flash_color_ = color;
}

CharacterPalette CharacterModel::palette() const { return resolve_palette(look, tint_); }

// The style goes back to Auto so that the crowd item decides it: a look set to Swing that is given
// a Gun then attacks with Shoot.
CharacterLook CharacterModel::drawn_look() const {
    if (!crowd_ || crowd_item_ == CharacterItem::None) return look;
    CharacterLook l = look;
    l.item = crowd_item_;
    l.item_size = crowd_item_size_;
    l.off_hand = CharacterItem::None;
    l.attack_style = AttackStyle::Auto;
    return l;
}

Animator* CharacterModel::animator() const {
    if (Animator* a = animator_.get()) return a;
    // Looked for on use rather than on enable: a template may add the Animator after the model.
    Animator* a = game_object().get_component_in_children<Animator>();
    animator_ = a;
    return a;
}

// After a null here the next animator() call searches the object and its children again.
void CharacterModel::set_animator(Animator* animator) { animator_ = animator; }

CharacterAction CharacterModel::action_of(const std::string& state) const {
    for (const CachedAction& c : cached_)
        if (c.state == state) return c.action;
    // The two slots are overwritten in turn: with "Idle" in slot 0 and "Run" in slot 1, "Attack"
    // replaces "Idle".
    CachedAction& slot = cached_[cache_next_];
    cache_next_ ^= 1;
    slot.state = state;
    slot.action = character_action_for_state(state);
    return slot.action;
}

CharacterPoseSource CharacterModel::pose_source() const {
    CharacterPoseSource s;
    const Animator* a = animator();
    const AnimatorState* current = a ? a->state(a->current_state()) : nullptr;
    if (!current) {
        // Idling on the game clock, wrapped at a whole number of idle cycles to keep float precision.
        const double t = std::fmod(engine().time().game_time, 1000.0);
        // Length 0 makes evaluate_pose use Idle's default of 2 seconds, and the 1000-second wrap
        // holds exactly 500 of those, so the pose doesn't jump there.
        s.current = {CharacterAction::Idle, static_cast<float>(t), 0, true};
        return s;
    }
    s.current = {action_of(current->name), a->clip_time(), current->length, current->loop};
    s.weight = a->fade_weight();
    // With no previous state to fade from, the weight is forced to 1, or pose_from would blend in
    // an empty source.
    if (s.weight < 1) {
        if (const AnimatorState* previous = a->state(a->previous_state()))
            s.previous = {action_of(previous->name), a->previous_clip_time(), previous->length, previous->loop};
        else
            s.weight = 1;
    }
    return s;
}

CharacterPose CharacterModel::pose() const { return pose_from(pose_source()); }

CharacterPose CharacterModel::pose_from(const CharacterPoseSource& s) const {
    const CharacterLook l = drawn_look();
    // Both poses of a fade use the style and grip of the look as it is now, so only the action
    // differs between them.
    const AttackStyle style = resolved_attack_style(l);
    const bool two = two_handed(l.item);
    const CharacterPose p = evaluate_pose(s.current, style, two);
    return s.weight < 1 ? blend_poses(evaluate_pose(s.previous, style, two), p, s.weight) : p;
}

Vec3 CharacterModel::hand_position(bool right) const {
    CharacterRig r;
    rig(r);
    // Column 3 of the hand's matrix is its position in the figure's own space, which the object's
    // transform then carries into the world.
    return Vec3(transform().local_to_world() * r.hand[right ? 1 : 0][3]);
}

Vec3 CharacterModel::item_tip_position() const {
    CharacterRig r;
    rig(r);
    // Read right to left: the tip's offset goes from the hand's space to the figure's, then to the
    // world. The w of 1 lets the translations apply.
    return Vec3(transform().local_to_world() * r.hand[1] * Vec4(item_tip_offset(drawn_look().item), 1.0f));
}

}  // namespace zg
