/*
 * Maps paths to borrowed template pointers; registering a path again replaces its entry, and a
 * template must stay alive while it is registered.
 */
#include "framework/PopupTemplates.h"

#include <map>
#include <string>

namespace PopupTemplates {
namespace {
std::map<std::string, const zg::Prefab*, std::less<>>& table() {
    // Built on the first call, so registering during static initialisation works too.
    static std::map<std::string, const zg::Prefab*, std::less<>> t;
    return t;
}
}  // namespace

void Register(std::string_view path, const zg::Prefab& prefab) { table()[std::string(path)] = &prefab; }

void Unregister(std::string_view path) {
    if (auto it = table().find(path); it != table().end()) table().erase(it);
}

const zg::Prefab* Find(std::string_view path) {
    auto it = table().find(path);
    return it == table().end() ? nullptr : it->second;
}
}  // namespace PopupTemplates
