#pragma once
// The pieces the home screen's popups are built from, in the home screen's look: a dimmed
// full-screen root that takes every touch, a rounded panel "main", labels in DejaVu, icons and
// rounded buttons whose click calls a game operation. Positions are from the parent's centre,
// canvas units, y up.
#include <functional>
#include <string>

#include "core/animal_type.h"
#include "platform/math.h"

namespace zg {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace zg

namespace popup_widgets {

inline const zg::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: a popup over the board or over another popup must not let what is behind it show through.
inline const zg::Color kPanel{0.10f, 0.12f, 0.20f, 1.0f};
inline const zg::Color kInset{0.18f, 0.21f, 0.33f, 1.0f};
inline const zg::Color kGreen{0.30f, 0.78f, 0.36f, 1.0f};
inline const zg::Color kOrange{0.98f, 0.62f, 0.18f, 1.0f};
inline const zg::Color kBlue{0.25f, 0.55f, 0.95f, 1.0f};
inline const zg::Color kRed{0.90f, 0.28f, 0.25f, 1.0f};
inline const zg::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline const zg::Color kGrey{0.45f, 0.47f, 0.55f, 1.0f};
inline const zg::Color kText = zg::Color::white();

// A popup's root filling `layer`, inactive, so nothing in it wakes before it is first shown.
zg::GameObject& root(zg::GameObject& layer, const std::string& name, const zg::Color& dim = kDim);
// The popup's panel "main" at the root's centre.
zg::GameObject& panel(zg::GameObject& root, zg::Vec2 size, zg::Vec2 position = {0, 0});

zg::Text* label(zg::GameObject& parent, const std::string& name, const std::string& text, zg::Vec2 position,
                zg::Vec2 size, float font_size, const zg::Color& color = kText, bool bold = false);
// An icon drawn over whatever is under it that leaves the touches to it.
zg::Image* icon(zg::GameObject& parent, const std::string& name, const std::string& sprite, zg::Vec2 position,
                zg::Vec2 size, const zg::Color& color = zg::Color::white());
// A rounded press-effect button; with a caption, its child "label" shows it in white bold.
zg::Button* button(zg::GameObject& parent, const std::string& name, const std::string& caption, zg::Vec2 position,
                   zg::Vec2 size, const zg::Color& color, std::function<void()> on_click);

void place(zg::GameObject& object, zg::Vec2 position, zg::Vec2 size);

}  // namespace popup_widgets

namespace popup_widgets {

// The unit itself: its figure standing on a round plate ringed in its trim colour (drawn over the
// canvas, so nothing of the popup may lie on top of it).
inline constexpr float kFigureYaw = -25.0f;
zg::GameObject& unit_figure(zg::GameObject& parent, const std::string& name, animal_type kind, int evolution_index,
                            zg::Vec2 position, zg::Vec2 size);
// The same figure turning slowly about itself, `degrees_per_second`, while it is shown.
zg::GameObject& turning_unit_figure(zg::GameObject& parent, const std::string& name, animal_type kind,
                                    int evolution_index, zg::Vec2 position, zg::Vec2 size, float degrees_per_second);

}  // namespace popup_widgets
