/*
 * Provides the building blocks the popups are assembled from: a hidden full-screen root, a central
 * panel, labels, icons, buttons and unit figures. Each helper creates an object under a given
 * parent, applies the shared defaults and returns it for further changes. Positions go through
 * place(), which measures from the parent's centre. The turning figure is the plain one with a
 * small component added that advances its yaw on every update.
 */
#include "content/popup_widgets.h"

#include <cmath>
#include <utility>

#include "framework/ButtonEffectLogic.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

using namespace zg;

namespace popup_widgets {

// The 0.5, 0.5 anchor makes a position of 0, 0 the middle of the parent. An object without a
// RectTransform is left untouched.
void place(GameObject& object, Vec2 position, Vec2 size) {
    if (auto* rect = object.get_component<RectTransform>()) rect->place({0.5f, 0.5f}, position, size);
}

GameObject& root(GameObject& layer, const std::string& name, const Color& dim) {
    Image* cover = make_image(layer, name, {0, 0}, "white", dim);
    // Stretching makes the cover fill the layer, which is why it can be created with a size of
    // zero.
    cover->get_component<RectTransform>()->stretch();
    GameObject& o = cover->game_object();
    // The root starts inactive, so a popup is filled while hidden and appears only when something
    // activates it.
    o.set_active(false);
    return o;
}

GameObject& panel(GameObject& root, Vec2 size, Vec2 position) {
    Image* main = make_image(root, "main", size, "panel_round", kPanel);
    place(main->game_object(), position, size);
    return main->game_object();
}

Text* label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float font_size, const Color& color, bool bold) {
    Text* t = make_text(parent, name, text, size, font_size);
    t->set_color(color);
    t->set_bold(bold);
    // Text that is too long shrinks to fit its box, so the font size passed in is an upper limit.
    t->set_overflow(TextOverflow::Shrink);
    place(t->game_object(), position, size);
    return t;
}

Image* icon(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 position, Vec2 size,
            const Color& color) {
    Image* image = make_image(parent, name, size, sprite, color);
    image->set_raycast_target(false);
    // Keeping the proportions suits symbols. Callers that use a sprite as a plain shape turn this
    // off afterwards to fill the exact size.
    image->set_preserve_aspect(true);
    place(image->game_object(), position, size);
    return image;
}

Button* button(GameObject& parent, const std::string& name, const std::string& caption, Vec2 position, Vec2 size,
               const Color& color, std::function<void()> on_click) {
    Image* image = make_image(parent, name, size, "button", color);
    GameObject& o = image->game_object();
    // The game's press feel: the click sound and a squeeze while held.
    Button* b = o.add_component<ButtonEffectLogic>();
    place(o, position, size);
    // The font is 42 percent of the button's height, so a 120-unit button gets 50.4. With an empty
    // caption no "label" child is made, and the caller can add its own content.
    if (!caption.empty()) label(o, "label", caption, {0, 0}, size - Vec2(24.0f, 12.0f), size.y * 0.42f, kText, true);
    // An empty handler is skipped, since calling an empty std::function would throw.
    if (on_click) b->on_click.add(std::move(on_click));
    return b;
}

}  // namespace popup_widgets

#include "content/unit_looks.h"
#include "platform/scene3d/character_model.h"

namespace popup_widgets {

GameObject& unit_figure(GameObject& parent, const std::string& name, animal_type kind, int evolution_index,
                        Vec2 position, Vec2 size) {
    // The index is cast without a range check, so callers have to pass a valid evolution.
    const CharacterLook look = unit_look(kind, static_cast<evolution>(evolution_index));
    Image* plate = make_image(parent, name, size, "circle", look.accent);
    plate->set_raycast_target(false);
    place(plate->game_object(), position, size);
    // The inner disc is 88 percent of the plate, so a ring in the unit's accent colour stays
    // visible: 12 units wide on a 200-unit figure.
    Image* disc = make_image(plate->game_object(), "body", size * 0.88f, "circle", kPanel);
    disc->set_raycast_target(false);
    // The figure gets its own object on top of the disc. Its name is looked up by
    // turning_unit_figure, so the two must change together.
    RectTransform* stand = make_rect(plate->game_object(), "figure", size);
    place(stand->game_object(), {0, 0}, size);
    // A little turned, as a unit stands on the board.
    stand->game_object().add_component<CharacterModel>(look, kAllyTint)->set_screen_space(true, kFigureYaw);
    return plate->game_object();
}

namespace {
// Turns a screen-space figure about its own vertical axis on the unscaled clock, so the turn
// goes on whatever the game's time scale.
class FigureTurn : public Component {
public:
    explicit FigureTurn(float degrees_per_second) : speed_(degrees_per_second) {}
    void update() override {
        CharacterModel* model = game_object().get_component<CharacterModel>();
        if (!model) return;
        // The yaw is read back from the model, so turning continues from the angle it already has.
        // fmod keeps the value from growing without limit: at 40 degrees per second, 350 after
        // half a second becomes 370 and wraps to 10.
        const float yaw = std::fmod(model->screen_yaw() + speed_ * engine().time().unscaled_delta_time, 360.0f);
        model->set_screen_space(true, yaw);
    }

private:
    float speed_;
};
}  // namespace

GameObject& turning_unit_figure(GameObject& parent, const std::string& name, animal_type kind, int evolution_index,
                                Vec2 position, Vec2 size, float degrees_per_second) {
    GameObject& plate = unit_figure(parent, name, kind, evolution_index, position, size);
    // The component goes on the "figure" child, not on the plate, because it looks for the
    // CharacterModel on its own object.
    if (GameObject* stand = plate.find("figure")) stand->add_component<FigureTurn>(degrees_per_second);
    return plate;
}

}  // namespace popup_widgets
