/*
 * Builds UI objects in layers: a rectangle, then an image or text on it, then the control
 * component on the image's object. Each public builder returns the component it is named for, and
 * callers reach the object through game_object(). Children such as labels are made by the same
 * builders and then stretched over their control.
 */
#include "platform/ui/ui_factory.h"

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zg {
namespace {

GameObject* make_ui_object(Engine& engine, std::string name, GameObject* parent) {
    GameObject* o = engine.create(std::move(name), parent);
    // Set before any component is added, so RectTransform::awake() finds the layer already chosen
    // and leaves it.
    o->set_layer(layers::UI);
    return o;
}

}  // namespace

Canvas* make_canvas(Engine& engine, std::string name, int sort_order, GameObject* parent) {
    GameObject* o = make_ui_object(engine, std::move(name), parent);
    o->add_component<RectTransform>();
    Canvas* c = o->add_component<Canvas>();
    c->set_sort_order(sort_order);
    return c;
}

RectTransform* make_rect(GameObject& parent, std::string name, Vec2 size) {
    GameObject* o = make_ui_object(parent.engine(), std::move(name), &parent);
    RectTransform* r = o->add_component<RectTransform>();
    // A new RectTransform has both anchors at the parent's centre, so size_delta is the full size
    // and the rectangle starts out centred.
    r->set_size_delta(size);
    return r;
}

RectTransform* make_stretched_rect(GameObject& parent, std::string name) {
    RectTransform* r = make_rect(parent, std::move(name));
    // Replaces the size make_rect() has just set: size_delta becomes 0 and the rectangle follows
    // its parent's size.
    r->stretch();
    return r;
}

Image* make_image(GameObject& parent, std::string name, Vec2 size, std::string sprite, const Color& color) {
    RectTransform* r = make_rect(parent, std::move(name), size);
    Image* image = r->game_object().add_component<Image>();
    image->set_sprite(std::move(sprite));
    image->set_color(color);
    return image;
}

Text* make_text(GameObject& parent, std::string name, std::string text, Vec2 size, float font_size) {
    RectTransform* r = make_rect(parent, std::move(name), size);
    Text* t = r->game_object().add_component<Text>();
    t->set_text(std::move(text));
    t->set_font_size(font_size);
    return t;
}

Button* make_button(GameObject& parent, std::string name, std::string label, Vec2 size) {
    Image* image = make_image(parent, std::move(name), size);
    GameObject& o = image->game_object();
    Button* b = o.add_component<Button>();
    // With an empty label no child is created, so control_text() gives nullopt for the button.
    if (!label.empty()) {
        Text* t = make_text(o, "label", std::move(label));
        // Stretched so that the label follows later size changes of the button; Text's default
        // alignment keeps it centred. Text is no raycast target by default, which leaves the press
        // to the button's image.
        t->get_component<RectTransform>()->stretch();
        t->set_color(Color::black());
    }
    return b;
}

InputField* make_input_field(GameObject& parent, std::string name, std::string placeholder, Vec2 size) {
    Image* image = make_image(parent, std::move(name), size);
    GameObject& o = image->game_object();
    InputField* f = o.add_component<InputField>();
    Text* text = make_text(o, "text", {});
    // Insets 20 units left and right only: a field 300 wide leaves 260 for text, at full height.
    // The placeholder below uses the same insets and alignment, so both start at the same place.
    text->get_component<RectTransform>()->stretch({20, 0}, {20, 0});
    text->set_color(Color::black());
    text->set_alignment(TextAlignment::MiddleLeft);
    Text* hint = make_text(o, "placeholder", {});
    hint->get_component<RectTransform>()->stretch({20, 0}, {20, 0});
    hint->set_color({0.5f, 0.5f, 0.5f, 1.0f});
    hint->set_alignment(TextAlignment::MiddleLeft);
    f->set_text_component(text);
    f->set_placeholder_component(hint);
    f->set_placeholder(std::move(placeholder));
    return f;
}

Joystick* make_joystick(GameObject& parent, std::string name) {
    // The image is there to receive presses and is drawn in a clear colour. Its zero size does not
    // last, since stretch() makes the area fill the parent; the untouched stick therefore rests at
    // the parent's centre.
    Image* area = make_image(parent, std::move(name), {0, 0}, {}, Color::clear());
    area->get_component<RectTransform>()->stretch();
    return area->game_object().add_component<Joystick>();
}

}  // namespace zg
