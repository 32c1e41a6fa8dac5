#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/content_data.h"
#include "content/level_data_loader.h"
#include "content/unit_data_loader.h"

namespace {

using json = nlohmann::json;

const std::filesystem::path kDataDir = std::filesystem::path(ZG_SOURCE_DIR) / "data";

json shipped(const char* name) {
    std::ifstream in(kDataDir / name);
    return json::parse(in);
}

struct BrokenCase {
    const char* what;
    std::function<void(json&)> damage;
    const char* error;  // the whole message after "<file>: " starts with this
};

void expect_errors(const char* file, const std::vector<BrokenCase>& cases,
                   const std::function<std::string(const std::string&, const std::string&)>& parse) {
    const json good = shipped(file);
    const std::string label = std::string("data/") + file;
    for (const BrokenCase& c : cases) {
        json doc = good;
        c.damage(doc);
        const std::string error = parse(doc.dump(2), label);
        EXPECT_EQ(error.rfind(label + ": " + c.error, 0), 0u) << c.what << "\n  got: " << error;
    }
}

}  // namespace

TEST(BrokenUnitFile, EachFaultNamesTheFileAndTheField) {
    const std::vector<BrokenCase> cases = {
        {"missing hp", [](json& d) { d["animal_levels"][3].erase("hp"); }, "animal_levels[3].hp: missing"},
        {"damage as text", [](json& d) { d["human_levels"][0]["damage"] = "10"; },
         "human_levels[0].damage: must be an integer, not string"},
        {"fraction", [](json& d) { d["human_levels"][1]["cost_gem"] = 2.5; },
         "human_levels[1].cost_gem: must be an integer, not a number with a fraction"},
        {"14 rows", [](json& d) { d["animal_levels"].erase(14); },
         "animal_levels: holds 14 entries; it must hold exactly 15"},
        {"16 rows", [](json& d) { d["human_levels"].push_back(d["human_levels"][14]); },
         "human_levels: holds 16 entries; it must hold exactly 15"},
        {"negative hp", [](json& d) { d["animal_levels"][2]["hp"] = -5; }, "animal_levels[2].hp: -5 is out of range"},
        {"zero damage", [](json& d) { d["animal_levels"][0]["damage"] = 0; },
         "animal_levels[0].damage: 0 is out of range"},
        {"hp beyond a 32-bit army sum", [](json& d) { d["animal_levels"][14]["hp"] = 200'000'000; },
         "animal_levels[14].hp: 200000000 is out of range"},
        {"no laser flag on a ranged row", [](json& d) { d["human_levels"][4].erase("laser"); },
         "human_levels[4].laser: missing"},
        {"laser flag on a melee row", [](json& d) { d["animal_levels"][4]["laser"] = true; },
         "animal_levels[4].laser: only ranged rows"},
        {"laser as number", [](json& d) { d["human_levels"][4]["laser"] = 1; },
         "human_levels[4].laser: must be true or false"},
        {"typo field", [](json& d) { d["human_levels"][7]["dmg"] = 3; }, "human_levels[7].dmg: unknown field"},
        {"empty name", [](json& d) { d["animal_levels"][6]["name"] = ""; }, "animal_levels[6].name: must not be empty"},
        {"same name twice", [](json& d) { d["human_levels"][2]["name"] = d["animal_levels"][9]["name"]; },
         "human_levels[2].name: \""},
        {"merge not worth it",
         [](json& d) { d["animal_levels"][5]["hp"] = d["animal_levels"][4]["hp"].get<int>() * 2; },
         "animal_levels[5].hp: "},
        {"gem price falls", [](json& d) { d["human_levels"][3]["cost_gem"] = 1; },
         "human_levels[3].cost_gem: 1 is below"},
        {"list missing", [](json& d) { d.erase("human_levels"); }, "human_levels: missing"},
        {"top level a list", [](json& d) { d = json::array(); }, "(top level): must be an object"},
    };
    expect_errors("units.json", cases, [](const std::string& text, const std::string& file) {
        AnimalLevelData out;
        return parse_unit_data(text, file, out);
    });
}

TEST(BrokenLevelFile, EachFaultNamesTheFileAndTheField) {
    const std::vector<BrokenCase> cases = {
        {"no enemies", [](json& d) { d["levels"][4]["enemies"] = json::array(); },
         "levels[4].enemies: holds 0 entries; it must hold 1 to 15"},
        {"more enemies than slots",
         [](json& d) {
             for (int i = 0; i < 16; ++i)
                 d["levels"][4]["enemies"][i] = {{"animal_type", "animal"}, {"evolution", "e1"}};
         },
         "levels[4].enemies: holds 16 entries; it must hold 1 to 15"},
        {"laser enemy", [](json& d) { d["levels"][7]["enemies"][0]["animal_type"] = "humanLaser"; },
         "levels[7].enemies[0].animal_type: \"humanLaser\" enemies are never placed"},
        {"unknown kind", [](json& d) { d["levels"][7]["enemies"][0]["animal_type"] = "dragon"; },
         "levels[7].enemies[0].animal_type: \"dragon\" is not an enemy kind"},
        {"kind as number", [](json& d) { d["levels"][7]["enemies"][0]["animal_type"] = 0; },
         "levels[7].enemies[0].animal_type: must be a text, not an integer"},
        {"evolution 16", [](json& d) { d["levels"][2]["enemies"][1]["evolution"] = "e16"; },
         "levels[2].enemies[1].evolution: \"e16\" is not an evolution"},
        {"missing gem", [](json& d) { d["levels"][9].erase("gem"); }, "levels[9].gem: missing"},
        {"gem as text", [](json& d) { d["levels"][9]["gem"] = "ten"; },
         "levels[9].gem: must be an integer, not string"},
        {"negative gem", [](json& d) { d["levels"][9]["gem"] = -1; }, "levels[9].gem: -1 is out of range"},
        {"enemy not an object", [](json& d) { d["levels"][1]["enemies"][0] = "animal"; },
         "levels[1].enemies[0]: must be an object, not string"},
        {"typo field", [](json& d) { d["levels"][0]["enemy"] = json::array(); }, "levels[0].enemy: unknown field"},
        {"no levels", [](json& d) { d["levels"] = json::array(); }, "levels: holds 0 entries"},
    };
    expect_errors("levels.json", cases, [](const std::string& text, const std::string& file) {
        LevelData out;
        return parse_level_data(text, file, out);
    });
}

TEST(BrokenContent, TextThatIsNotJsonOrAMissingFileIsNamed) {
    AnimalLevelData units;
    const std::string error = parse_unit_data("{\"animal_levels\": [", "data/units.json", units);
    EXPECT_EQ(error.rfind("data/units.json: (top level): not valid JSON", 0), 0u) << error;

    GameContent content;
    const auto missing = std::filesystem::path(ZG_SOURCE_DIR) / "no-such-folder";
    const std::string load_error = load_game_content(missing, content);
    EXPECT_EQ(load_error.rfind((missing / "units.json").string() + ": cannot be read", 0), 0u) << load_error;
}

TEST(BrokenContent, AFailedLoadLeavesTheTableAsItWas) {
    AnimalLevelData units;
    units.animal_levels.push_back({"kept", 1, 1, 1, false});
    EXPECT_NE(parse_unit_data("{}", "data/units.json", units), "");
    ASSERT_EQ(units.animal_levels.size(), 1u);
    EXPECT_EQ(units.animal_levels[0].name, "kept");
}
