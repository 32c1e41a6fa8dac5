#pragma once
// Everything the game reads from its data folder at start-up: the unit table and level list, the
// ad network's identifiers, the home screen's rewards and the runner tracks. Loaded once, before
// the first scene, and read-only after; the scenes built from it share it (register_game_scenes).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content_data.h"
#include "content/track_file.h"
#include "services/AdsSettings.h"
#include "ui/RewardsContent.h"

namespace zg {
class Prefab;
}

struct GameData {
    GameContent content;                                 // units.json, levels.json
    AdsSettings ads;                                     // ads.json
    RewardsContent rewards = default_rewards_content();  // rewards.json
    std::vector<TrackFile> tracks;                       // tracks/track_00.json, ...: entry i is track i
    // The scene template of each track (content/track_builder.h), entry i of tracks[i]; the
    // runner's controller points at them, so they live as long as the data.
    std::vector<std::shared_ptr<const zg::Prefab>> track_templates;
};

// Loads data_dir/units.json, data_dir/levels.json, data_dir/ads.json, data_dir/rewards.json and the
// tracks of data_dir/tracks/, in that order. Empty on success; otherwise the first problem as
// "<file>: <field>: <what is wrong>", and the game must not start.
std::string load_game_data(const std::filesystem::path& data_dir, GameData& out);
