#include "content/game_data.h"

std::string load_game_data(const std::filesystem::path& data_dir, GameData& out) {
    if (std::string error = load_game_content(data_dir, out.content); !error.empty()) return error;
    std::string error;
    auto ads = AdsSettings::load_file((data_dir / "ads.json").string(), error);
    if (!ads) return error;
    out.ads = std::move(*ads);
    return {};
}
