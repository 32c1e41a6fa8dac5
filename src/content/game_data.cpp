/*
 * Runs the loaders one after another and returns the first error; whatever loaded before it stays
 * in out.
 */
#include "content/game_data.h"

#include "content/ads_data_loader.h"
#include "content/rewards_data_loader.h"
#include "content/track_builder.h"
#include "content/track_data_loader.h"

std::string load_game_data(const std::filesystem::path& data_dir, GameData& out) {
    if (std::string error = load_game_content(data_dir, out.content); !error.empty()) return error;
    if (std::string error = load_ads_data(data_dir / "ads.json", out.ads); !error.empty()) return error;
    if (std::string error = load_rewards_data(data_dir / "rewards.json", out.rewards); !error.empty()) return error;
    if (std::string error = load_tracks(data_dir / "tracks", out.tracks); !error.empty()) return error;
    // Derived from the tracks rather than read from a file, so this waits until the track list is
    // complete.
    out.track_templates = make_track_templates(out.tracks);
    return {};
}
