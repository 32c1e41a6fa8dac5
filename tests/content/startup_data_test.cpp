// The data folder as the app loads it before the first scene: the first bad file stops the game
// with the file, the field and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/game_data.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
const fs::path kDataDir = fs::path(ZG_SOURCE_DIR) / "data";

// The counts are lower bounds, so levels and tracks can be added without touching the test; the
// pointer check makes sure the levels use the units loaded beside them.
TEST(StartupData, ShippedFolderLoadsEverything) {
    GameData data;
    ASSERT_EQ(load_game_data(kDataDir, data), "");
    EXPECT_GE(data.content.level_data.levels.size(), 60u);
    EXPECT_EQ(data.content.level_data.AnimalLevelData, &data.content.units);
    EXPECT_EQ(data.ads.app_key, "zorblin-gobbet-ads-app");
    EXPECT_EQ(data.ads.rewarded_ad_unit, "zorblin-gobbet-rewarded-1");
    EXPECT_GE(data.tracks.size(), 24u);
}

// Each case breaks a single file in an otherwise good copy of the shipped folder, so the reported
// problem can only come from that file. Some cases give just the start of the message, such as
// "units.json: " for broken JSON, where the parser's own wording follows.
TEST(StartupData, FirstBadFileIsNamedWithItsProblem) {
    const struct {
        const char* file;
        const char* text;   // nullptr: the file is missing
        const char* error;  // after "<folder>/"
    } cases[] = {
        {"units.json", nullptr, "units.json: cannot be read"},
        {"units.json", "{ \"animal_levels\": [", "units.json: "},
        {"levels.json", "[]", "levels.json: "},
        {"ads.json", nullptr, "ads.json: cannot be read"},
        {"ads.json", R"({"app_key": "", "rewarded_ad_unit": "r", "app_open_ad_unit": "o"})",
         "ads.json: app_key: must be a non-empty text"},
        {"ads.json", R"({"app_key": "k", "app_open_ad_unit": "o"})", "ads.json: rewarded_ad_unit: missing"},
        {"tracks/track_01.json", "{}", "tracks/track_01.json: forward: missing"},
        {"tracks/track_00.json", nullptr, "tracks/track_00.json: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " <- " + (c.text ? c.text : "(missing)"));
        // Made anew in each round, so the damage done by one case cannot reach the next.
        const zg::testing::TempDir scratch("zg_startup_data");
        const fs::path dir = scratch.path;
        for (const char* name : {"units.json", "levels.json", "ads.json", "rewards.json"})
            fs::copy_file(kDataDir / name, dir / name);
        fs::copy(kDataDir / "tracks", dir / "tracks");
        // The good copy goes first in every case; with no text to write, the file simply stays
        // missing.
        fs::remove(dir / c.file);
        if (c.text) std::ofstream(dir / c.file) << c.text;

        GameData data;
        const std::string error = load_game_data(dir, data);
        // Joining folder and message as a path puts the folder in front with the separator the
        // platform uses, as the loader's error is expected to have it.
        const std::string expected = (dir / c.error).string();
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        EXPECT_GT(error.size(), expected.size() - 1) << error;
    }
}

}  // namespace
