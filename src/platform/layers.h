#pragma once
// The 32 named object layers and layer masks, as project settings shared by every scene.
#include <cstdint>
#include <string>
#include <string_view>

namespace zg {

namespace layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Count = 32;

// Name of layer i ("" when unnamed or out of range).
const std::string& name(int layer);
// Index of the layer with this name, or -1.
int index(std::string_view name);
// Names a layer; returns false for an index out of range.
bool set_name(int layer, std::string_view name);
// Mask with the bits of every named layer given; unknown names are ignored.
uint32_t mask(std::initializer_list<std::string_view> names);
constexpr uint32_t bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
constexpr uint32_t All = 0xffffffffu;
}  // namespace layers

}  // namespace zg
