#pragma once
// The authored numbers of the game, loaded once at start-up from data/ and read-only after.
#include <filesystem>
#include <string>

#include "core/animal_level_data.h"
#include "core/level_data.h"

struct GameContent {
    AnimalLevelData units;
    LevelData level_data;  // its AnimalLevelData points at `units`

    GameContent() = default;
    GameContent(const GameContent&) = delete;  // level_data points into this object
    GameContent& operator=(const GameContent&) = delete;
};

// Loads data_dir/units.json and data_dir/levels.json. Empty on success; otherwise the first
// problem as "<file>: <field>: <what is wrong>", and the caller stops the game with it.
std::string load_game_content(const std::filesystem::path& data_dir, GameContent& out);
