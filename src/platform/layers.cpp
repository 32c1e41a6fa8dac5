/*
 * Maps layer numbers to names through one shared table, built with the standard names on first use
 * and changed later by set_name.
 */
#include "platform/layers.h"

#include <array>

namespace zg::layers {
namespace {
std::array<std::string, Count>& table() {
    static std::array<std::string, Count> t = [] {
        std::array<std::string, Count> a;
        a[Default] = "Default";
        a[TransparentFX] = "TransparentFX";
        a[IgnoreRaycast] = "Ignore Raycast";
        a[Water] = "Water";
        a[UI] = "UI";
        return a;
    }();
    return t;
}
}  // namespace

const std::string& name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < Count ? table()[layer] : empty;
}

int index(std::string_view n) {
    // Unnamed layers store empty names, so an empty query would otherwise match one of them.
    if (n.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (table()[i] == n) return i;
    return -1;
}

bool set_name(int layer, std::string_view n) {
    if (layer < 0 || layer >= Count) return false;
    table()[layer] = std::string(n);
    return true;
}

uint32_t mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // An unknown name gives -1, which bit turns into 0; "Default" and "UI" give 1 | 32 = 33.
    for (auto n : names) m |= bit(index(n));
    return m;
}

}  // namespace zg::layers
