#pragma once
// The display templates on-demand popups are made from, by resource path ("Popup/" + class
// name). The game's content registers them at start-up; the templates outlive every scene.
#include <string_view>

namespace zg {
class Prefab;
}

namespace PopupTemplates {
void Register(std::string_view path, const zg::Prefab& prefab);
void Unregister(std::string_view path);
// nullptr when nothing is registered under the path.
const zg::Prefab* Find(std::string_view path);
}  // namespace PopupTemplates
