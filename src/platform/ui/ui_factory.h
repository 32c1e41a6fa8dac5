#pragma once
// Builders for screens made in code. Each object goes on the "UI" layer with a RectTransform
// (point anchors at the parent's centre unless said otherwise); the returned component leads to
// the rest (game_object(), get_component<RectTransform>()).
#include <string>

#include "platform/math.h"

namespace zg {

class Engine;
class GameObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class InputField;
class Joystick;

// A screen-level canvas (a scene root unless given a parent) with the default reference
// resolution and match.
Canvas* make_canvas(Engine& engine, std::string name, int sort_order = 0, GameObject* parent = nullptr);
// An empty rectangle of `size` at the parent's centre.
RectTransform* make_rect(GameObject& parent, std::string name, Vec2 size = {100, 100});
// A rectangle filling its parent.
RectTransform* make_stretched_rect(GameObject& parent, std::string name);
Image* make_image(GameObject& parent, std::string name, Vec2 size, std::string sprite = {},
                  const Color& color = Color::white());
Text* make_text(GameObject& parent, std::string name, std::string text, Vec2 size = {400, 80}, float font_size = 40.0f);
// An image with a Button, and, when `label` is not empty, a child Text "label" filling it.
Button* make_button(GameObject& parent, std::string name, std::string label = {}, Vec2 size = {300, 120});
// An image with an InputField and two children filling it: "text" and "placeholder".
InputField* make_input_field(GameObject& parent, std::string name, std::string placeholder = {},
                             Vec2 size = {600, 100});
// A joystick area filling its parent, hit everywhere but drawn clear.
Joystick* make_joystick(GameObject& parent, std::string name);

}  // namespace zg
