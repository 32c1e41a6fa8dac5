#pragma once
// A character figure drawn from primitives at its object's transform: the look game content
// sets, the tint it is drawn with, and the Animator that poses it (on the same object or below it,
// found on first use, or set by hand).
//
// The pose follows the Animator's current state (its name mapped by character_action_for_state)
// and clip time, blended from the previous state while a cross-fade runs. With no Animator the
// figure idles on the game clock. Headless-safe: nothing here needs a renderer, so gameplay can
// ask where a hand or a muzzle is.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/scene3d/character_look.h"
#include "platform/scene3d/character_pose.h"
#include "platform/scene3d/character_rig.h"

namespace zg {

class Animator;

// What a figure is doing, read from its Animator.
struct CharacterPoseSource {
    ActionTime current;
    ActionTime previous;  // meaningful while weight < 1
    float weight = 1;     // of the current action against the previous one
};

class CharacterModel final : public Component {
public:
    CharacterLook look;

    explicit CharacterModel(const CharacterLook& l = {}, FigureTint tint = FigureTint::Plain) : look(l), tint_(tint) {}

    // Every enabled model of the engine, in the order they were enabled.
    static const std::vector<CharacterModel*>& all(const Engine& engine);

    FigureTint tint() const { return tint_; }
    void set_tint(FigureTint tint) { tint_ = tint; }
    bool is_hostile() const { return tint_ == FigureTint::Hostile; }
    // Hidden models stay enabled but draw nothing.
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    // A screen-space figure is a picture on the interface: drawn standing in its object's UI
    // rectangle (a RectTransform under a canvas), over its canvas, turned by `screen_yaw` degrees,
    // and never in the 3D world.
    bool screen_space() const { return screen_space_; }
    void set_screen_space(bool on, float yaw_degrees = 0.0f) {
        screen_space_ = on;
        screen_yaw_ = yaw_degrees;
    }
    float screen_yaw() const { return screen_yaw_; }
    // A crowd figure is one of many alike (a runner squad, a wave of chasers): drawn with the
    // coarsest mesh at any size, its pose shared with every crowd figure of the same build in the
    // same state and phase (clip times within a frame of each other), and drawn once where several
    // stand on one spot in one pose. It animates and flashes as any figure does.
    bool crowd() const { return crowd_; }
    void set_crowd(bool on) { crowd_ = on; }
    // What a crowd figure holds instead of its look's items, at `size` (item_size) (a runner's
    // gun on a backward track; its off hand is empty and it attacks as the item does). None gives
    // the look's own.
    CharacterItem crowd_item() const { return crowd_item_; }
    void set_crowd_item(CharacterItem item, float size = 1.0f) {
        crowd_item_ = item;
        crowd_item_size_ = size;
    }
    // The look as drawn: `look`, with the crowd item in hand while it is a crowd figure.
    CharacterLook drawn_look() const;
    // A flash towards `color` (a hit): 0 none, 1 all of it. Gameplay tweens it back to 0.
    float flash() const { return flash_; }
    const Color& flash_color() const { return flash_color_; }
    void set_flash(float amount, const Color& color = Color::white());
    int layer() const;

    // The colours to draw with, the tint applied.
    CharacterPalette palette() const;

    // The Animator posing this figure: the one set, else the first on this object or below it.
    Animator* animator() const;
    // nullptr goes back to finding one.
    void set_animator(Animator* animator);

    CharacterPoseSource pose_source() const;
    CharacterPose pose() const;
    // The pose this figure's build takes from `source` (pose() is pose_from(pose_source())).
    CharacterPose pose_from(const CharacterPoseSource& source) const;
    void rig(CharacterRig& out) const { build_character_rig(drawn_look(), pose(), out); }

    // World positions, posed as drawn this frame.
    Vec3 hand_position(bool right = true) const;
    // The blade tip, muzzle or lens of the held item (the right hand when empty).
    Vec3 item_tip_position() const;

private:
    void on_enable() override;
    void on_disable() override;
    CharacterAction action_of(const std::string& state) const;

    FigureTint tint_;
    bool visible_ = true;
    bool screen_space_ = false;
    bool crowd_ = false;
    CharacterItem crowd_item_ = CharacterItem::None;
    float crowd_item_size_ = 1.0f;
    float screen_yaw_ = 0.0f;
    float flash_ = 0;
    Color flash_color_ = Color::white();
    mutable Ref<Animator> animator_;
    // The last two state names mapped (a cross-fade reads two), so a steady figure costs a
    // string compare a frame and allocates nothing.
    struct CachedAction {
        std::string state;
        CharacterAction action = CharacterAction::Idle;
    };
    mutable CachedAction cached_[2];
    mutable uint8_t cache_next_ = 0;
};

}  // namespace zg
