/*
 * Keeps named providers in a vector in the order they were added and calls them only when a
 * snapshot is asked for. Lookups walk the list by name, and add replaces a match in place, so
 * names stay unique.
 */
#include "app/state_registry.h"

namespace zg {

void StateRegistry::add(std::string name, Provider provider) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.provider = std::move(provider);
            return;
        }
    entries_.push_back({std::move(name), std::move(provider)});
}

bool StateRegistry::remove(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) {
            entries_.erase(entries_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

bool StateRegistry::has(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> StateRegistry::names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

Reply StateRegistry::snapshot() const {
    Reply all = Reply::object();
    // Providers run while the list is being walked, so a provider must not add or remove entries.
    // An empty one yields a default Reply.
    for (auto& e : entries_) all[e.name] = e.provider ? e.provider() : Reply();
    return all;
}

std::optional<Reply> StateRegistry::snapshot(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.provider ? e.provider() : Reply();
    return std::nullopt;
}

}  // namespace zg
