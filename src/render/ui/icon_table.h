#pragma once
// What an Image's sprite name draws. The game has no picture files: every sprite is a plain or
// rounded rectangle or a built-in icon painted in code. This table is the one place content adds
// a name (icon_table.cpp).
#include <cstdint>
#include <span>
#include <string_view>

namespace zg {

enum class IconShape : uint8_t { Coin, Gem, Key, Star, Hand, Arrow, Lock, Ring, Video, Wheel, Unlock };
constexpr int kIconShapeCount = 11;

enum class SpriteKind : uint8_t {
    Plain,    // the rectangle in the image's colour
    Rounded,  // a rectangle with round corners; the corners keep their size however it stretches
    Icon,     // a built-in icon, in its own colours times the image's colour
};

struct SpriteLook {
    std::string_view name;
    SpriteKind kind = SpriteKind::Plain;
    IconShape icon = IconShape::Coin;
    // Rounded: the corner radius in canvas units plus a share of the shorter side, together at
    // most half the shorter side ("circle" is a share of 0.5: a disc, or a pill when stretched).
    float corner_radius = 0;
    float corner_share = 0;
};

// nullptr for a name the table does not have.
const SpriteLook* find_sprite(std::string_view name);
std::span<const SpriteLook> sprite_table();

}  // namespace zg
