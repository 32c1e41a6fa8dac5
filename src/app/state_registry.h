#pragma once
// What the `state` command reports: named providers, each giving one JSON value. The engine's
// clocks and the scene are there from the start; each game system adds its own provider when it
// comes to life (and removes it when it goes), so the report grows with the game.
//
//   state.add("wallet", [this] { return Reply{{"coins", coins_}, {"gems", gems_}}; });
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reply.h"

namespace zg {

class StateRegistry {
public:
    using Provider = std::function<Reply()>;

    // Adds a provider, or replaces the one of the same name (keeping its place in the report).
    void add(std::string name, Provider provider);
    bool remove(std::string_view name);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

    // Every provider's value under its name, in the order they were added.
    Reply snapshot() const;
    // One provider's value; nullopt for an unknown name.
    std::optional<Reply> snapshot(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        Provider provider;
    };
    std::vector<Entry> entries_;
};

}  // namespace zg
