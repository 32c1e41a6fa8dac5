/*
 * Maps sprite names to their looks by scanning a constant array from the top for an exact,
 * case-sensitive match. Callers get pointers into that array, so a result stays valid for the
 * whole run and needs no copy or release.
 */
#include "render/ui/icon_table.h"

namespace zg {

namespace {

using enum SpriteKind;

// Corner radii are canvas units of the 1080-wide reference screen.
constexpr SpriteLook kSprites[] = {
    {"", Plain},
    {"white", Plain},
    {"rounded", Rounded, {}, 16},
    {"panel", Rounded, {}, 24},
    {"panel_round", Rounded, {}, 48},
    {"button", Rounded, {}, 28},
    {"circle", Rounded, {}, 0, 0.5f},
    {"coin", Icon, IconShape::Coin},
    {"gem", Icon, IconShape::Gem},
    {"key", Icon, IconShape::Key},
    {"star", Icon, IconShape::Star},
    {"hand", Icon, IconShape::Hand},
    {"arrow", Icon, IconShape::Arrow},
    {"lock", Icon, IconShape::Lock},
    {"ring", Icon, IconShape::Ring},
    {"video", Icon, IconShape::Video},
    {"wheel", Icon, IconShape::Wheel},
    {"unlock", Icon, IconShape::Unlock},
};

}  // namespace

const SpriteLook* find_sprite(std::string_view name) {
    // By reference, because the address returned must be the table row's own.
    for (const SpriteLook& s : kSprites)
        if (s.name == name) return &s;
    return nullptr;
}

std::span<const SpriteLook> sprite_table() { return kSprites; }

}  // namespace zg
