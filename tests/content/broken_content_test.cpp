/*
 * Damages the shipped data files one fault at a time and checks the message each parser returns.
 * expect_errors reads the good file once, then for each case copies the document, damages it,
 * writes it out as text, lets an optional edit change that text and hands it to the parser the
 * test passed in. A parser reports through its returned string, not by throwing. The cases lean on
 * the shipped content, so its row counts and a few of its values must stay as they expect. The
 * last tests cover broken JSON, unreadable files and a table that a failed parse must leave alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ads_data_loader.h"
#include "content/content_data.h"
#include "content/level_data_loader.h"
#include "content/rewards_data_loader.h"
#include "content/unit_data_loader.h"

namespace {

using json = nlohmann::json;

const std::filesystem::path kDataDir = std::filesystem::path(ZG_SOURCE_DIR) / "data";

// A file that does not open gives nothing to read, and json::parse throws on that, so the test
// fails at once instead of running its cases on an empty document.
json shipped(const char* name) {
    std::ifstream in(kDataDir / name);
    return json::parse(in);
}

using TextEdit = std::function<void(std::string&)>;

// One fault and the message it must bring. The damage changes the document, or replaces it whole
// as the top-level list cases do; the edit then works on the text made from it, so it can count on
// what the damage put there.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> damage;
    const char* error;   // the message after "<file>: " starts with this
    TextEdit edit = {};  // what no document can hold (1e400, a key twice, bytes that are not UTF-8) is
                         // written into the damaged file's text
    bool whole = false;  // the message after "<file>: " is exactly `error`
};

// Replaces the first `from` in the text (a marker the damage put there) with `to`.
TextEdit rewrite(std::string from, std::string to) {
    // The strings move into the lambda, because it runs after rewrite has returned. Only the first
    // match changes, so the marker must not appear earlier in the text.
    return [from = std::move(from), to = std::move(to)](std::string& text) {
        const size_t at = text.find(from);
        // On a missing marker this leaves only the lambda: the failure is recorded and the case
        // goes on with the text as it was. Without the check, replace would throw at npos.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

void expect_errors(const char* file, const std::vector<BrokenCase>& cases,
                   const std::function<std::string(const std::string&, const std::string&)>& parse) {
    const json good = shipped(file);
    const std::string label = std::string("data/") + file;
    for (const BrokenCase& c : cases) {
        json doc = good;
        c.damage(doc);
        // Two spaces of indent and keys in alphabetical order: the line and column numbers and the
        // place of an added "zz" key depend on both. The edit has to come afterwards, because dump
        // throws on bytes that are not UTF-8 and writes an infinite number as null.
        std::string text = doc.dump(2);
        if (c.edit) c.edit(text);
        std::string error;
        EXPECT_NO_THROW(error = parse(text, label)) << c.what;
        const std::string expected = label + ": " + c.error;
        if (c.whole) {
            EXPECT_EQ(error, expected) << c.what;
        } else {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. It lets a case leave out the end of a message that depends on shipped values,
            // such as what follows "animal_levels[5].hp: ".
            EXPECT_EQ(error.rfind(expected, 0), 0u) << c.what << "\n  got: " << error;
        }
    }
}

// The quotes belong to the marker: the text "HUGE" has to become a bare 1e400, or the parser would
// see a string and complain about the type instead.
constexpr const char* kHuge = "\"HUGE\"";  // a marker the text edit replaces with a number

}  // namespace

// The hp limit of 143165576 is 2147483647 / 15 rounded down, so 15 units at the limit add up to
// 2147483640 and still fit in 32 signed bits. Names are unique across both lists, not only within
// one. An hp of exactly twice the row before is refused too: to be worth the merge it must be
// above that.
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
        {"hp too large for a double", [](json& d) { d["animal_levels"][3]["hp"] = "HUGE"; },
         "animal_levels[3].hp: 1e400 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "1e400"),
         true},
        {"damage too far below zero for a double", [](json& d) { d["human_levels"][6]["damage"] = "HUGE"; },
         "human_levels[6].damage: -1e999 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "-1e999"),
         true},
        {"hp written as 1e30",
         [](json& d) { d["animal_levels"][2]["hp"] = 1e30; },
         "animal_levels[2].hp: 1e+30 is out of range (1 to 143165576)",
         {},
         true},
        {"gem price 2^64 - 1",
         [](json& d) { d["human_levels"][1]["cost_gem"] = UINT64_MAX; },
         "human_levels[1].cost_gem: 18446744073709551615 is out of range (1 to 2147483647)",
         {},
         true},
        {"a list given twice", [](json& d) { d["zz"] = json::array(); }, "animal_levels: given twice",
         rewrite("\"zz\"", "\"animal_levels\""), true},
        {"a name in Latin-1", [](json& d) { d["animal_levels"][0]["name"] = "Nibbl@t"; },
         "line 7, column 21: not UTF-8 text (byte 0xE9); data files are saved as UTF-8",
         rewrite("Nibbl@t", "Nibbl\xE9t"), true},
        {"a line break in a key",
         [](json& d) { d["animal_levels"][1]["d\nmg"] = 3; },
         "animal_levels[1].d\\x0Amg: unknown field",
         {},
         true},
    };
    expect_errors("units.json", cases, [](const std::string& text, const std::string& file) {
        AnimalLevelData out;
        return parse_unit_data(text, file, out);
    });
}

// "humanLaser" is a known kind that levels may not use, so it gets another message than "dragon",
// which is no kind at all. A level's gem may be 0, unlike a unit's cost_gem, which starts at 1.
TEST(BrokenLevelFile, EachFaultNamesTheFileAndTheField) {
    const std::vector<BrokenCase> cases = {
        {"no enemies", [](json& d) { d["levels"][4]["enemies"] = json::array(); },
         "levels[4].enemies: holds 0 entries; it must hold 1 to 15"},
        {"more enemies than slots",
         [](json& d) {
             // Writing past the end of a JSON array makes it longer, so 16 rounds leave 16 entries
             // however few the level had, one more than the 15 allowed.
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
        {"gem too large for a double", [](json& d) { d["levels"][9]["gem"] = "HUGE"; },
         "levels[9].gem: 1e400 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "1e400"), true},
        {"gem too far below zero for a double", [](json& d) { d["levels"][2]["gem"] = "HUGE"; },
         "levels[2].gem: -1e999 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "-1e999"), true},
        {"an enemy too large for a double", [](json& d) { d["levels"][5]["enemies"][0] = "HUGE"; },
         "levels[5].enemies[0]: 1e400 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "1e400"),
         true},
        {"gem 2^64 - 1",
         [](json& d) { d["levels"][9]["gem"] = UINT64_MAX; },
         "levels[9].gem: 18446744073709551615 is out of range (0 to 1000000)",
         {},
         true},
        {"gem given twice in a level", [](json& d) { d["levels"][3]["zz"] = 5; }, "levels[3].gem: given twice",
         rewrite("\"zz\"", "\"gem\""), true},
    };
    expect_errors("levels.json", cases, [](const std::string& text, const std::string& file) {
        LevelData out;
        return parse_level_data(text, file, out);
    });
}

// These cases compare the whole message. An empty text and a value of the wrong type share one
// wording here, unlike in the unit file. A reward of 0 is allowed, so the case needs -1 to fail.
TEST(BrokenAdsFile, EachFaultNamesTheFileAndTheField) {
    const std::vector<BrokenCase> cases = {
        {"missing app key", [](json& d) { d.erase("app_key"); }, "app_key: missing", {}, true},
        {"empty app key", [](json& d) { d["app_key"] = ""; }, "app_key: must be a non-empty text", {}, true},
        {"ad unit as number",
         [](json& d) { d["rewarded_ad_unit"] = 5; },
         "rewarded_ad_unit: must be a non-empty text",
         {},
         true},
        {"negative reward",
         [](json& d) { d["reward_amount"] = -1; },
         "reward_amount: must be a number, 0 or more",
         {},
         true},
        {"typo field", [](json& d) { d["reward_amout"] = 2; }, "reward_amout: unknown field", {}, true},
        {"reward too large for a double", [](json& d) { d["reward_amount"] = "HUGE"; },
         "reward_amount: 1e400 is out of range for a number (-1.8e308 to 1.8e308)", rewrite(kHuge, "1e400"), true},
        {"app key given twice", [](json& d) { d["zz"] = "k"; }, "app_key: given twice",
         rewrite("\"zz\"", "\"app_key\""), true},
        {"top level a list", [](json& d) { d = json::array(); }, "(top level): must be an object, not array", {}, true},
    };
    expect_errors("ads.json", cases, [](const std::string& text, const std::string& file) {
        AdsSettings out;
        return parse_ads_data(text, file, out);
    });
}

// Level steps must begin at 0, so that the lowest level falls in a step too, and must rise
// strictly: the third factor step is set to 5, equal to the second's, and is refused. The jackpot
// of 3000000000 is above 2147483647, the largest signed 32-bit number.
TEST(BrokenRewardsFile, EachFaultNamesTheFileAndTheField) {
    const std::vector<BrokenCase> cases = {
        {"six days",
         [](json& d) { d["daily_rewards"].erase(6); },
         "daily_rewards: holds 6 entries; it must hold exactly 7",
         {},
         true},
        {"a day with no unit",
         [](json& d) { d["daily_rewards"][2]["units"] = json::array(); },
         "daily_rewards[2].units: holds 0 entries; it must hold 1 to 15",
         {},
         true},
        {"a laser reward unit",
         [](json& d) { d["daily_rewards"][0]["units"][1]["animal_type"] = "humanLaser"; },
         "daily_rewards[0].units[1].animal_type: \"humanLaser\" is not a reward unit's kind (\"animal\" or \"human\")",
         {},
         true},
        {"evolution past the last",
         [](json& d) { d["one_time_offer"]["units"][0]["evolution"] = "e16"; },
         "one_time_offer.units[0].evolution: \"e16\" is not an evolution (e1 to e15)",
         {},
         true},
        {"jackpot past 32 bits",
         [](json& d) { d["lucky_wheel"]["jackpots"][3]["coins"] = 3'000'000'000LL; },
         "lucky_wheel.jackpots[3].coins: 3000000000 is out of range (0 to 2147483647)",
         {},
         true},
        {"first step not at 0",
         [](json& d) { d["lucky_wheel"]["jackpots"][0]["from_level"] = 1; },
         "lucky_wheel.jackpots[0].from_level: the first step must start at 0, not 1",
         {},
         true},
        {"steps out of order",
         [](json& d) { d["gift"]["level_factors"][2]["from_level"] = 5; },
         "gift.level_factors[2].from_level: 5 must be above the step before's 5",
         {},
         true},
        {"streak step missing its value",
         [](json& d) { d["gift"]["losing_streak_bonus"][1].erase("add"); },
         "gift.losing_streak_bonus[1].add: missing",
         {},
         true},
        {"typo field", [](json& d) { d["gift"]["level_factor"] = 1; }, "gift.level_factor: unknown field", {}, true},
        {"offer missing", [](json& d) { d.erase("one_time_offer"); }, "one_time_offer: missing", {}, true},
    };
    expect_errors("rewards.json", cases, [](const std::string& text, const std::string& file) {
        RewardsContent out;
        return parse_rewards_data(text, file, out);
    });
}

// The four parsers must word a syntax error alike, apart from the file name, and report it before
// they look at the content.
TEST(BrokenContent, TextThatIsNotJsonOrAMissingFileIsNamed) {
    using Parse = std::function<std::string(std::string_view, const std::string&)>;
    const std::pair<const char*, Parse> loaders[] = {
        {"data/units.json",
         [](std::string_view text, const std::string& file) {
             AnimalLevelData out;
             return parse_unit_data(text, file, out);
         }},
        {"data/levels.json",
         [](std::string_view text, const std::string& file) {
             LevelData out;
             return parse_level_data(text, file, out);
         }},
        {"data/ads.json",
         [](std::string_view text, const std::string& file) {
             AdsSettings out;
             return parse_ads_data(text, file, out);
         }},
        {"data/rewards.json",
         [](std::string_view text, const std::string& file) {
             RewardsContent out;
             return parse_rewards_data(text, file, out);
         }},
    };
    for (const auto& [file, parse] : loaders) {
        // The text is 12 characters long and stops inside the list, so the end of input is
        // reported at column 13.
        EXPECT_EQ(parse("{\"levels\": [", file),
                  std::string(file) +
                      ": line 1, column 13: not valid JSON (syntax error while parsing value - "
                      "unexpected end of input; expected '[', '{', or a literal)");
        const std::string trailing = parse("{}\n\n  x", file);
        EXPECT_EQ(trailing.rfind(std::string(file) + ": line 3, column 3: not valid JSON (syntax error", 0), 0u)
            << trailing;
    }

    GameContent content;
    const auto missing = std::filesystem::path(ZG_SOURCE_DIR) / "no-such-folder";
    const std::string load_error = load_game_content(missing, content);
    // With the whole folder absent, the units file is the one reported, under its full path in
    // place of the "data/" label.
    EXPECT_EQ(load_error.rfind((missing / "units.json").string() + ": cannot be read", 0), 0u) << load_error;

    // A folder where the file should be.
    AnimalLevelData units;
    EXPECT_EQ(load_unit_data(kDataDir, units), kDataDir.string() + ": cannot be read (it is a folder)");
}

TEST(BrokenContent, AFailedLoadLeavesTheTableAsItWas) {
    AnimalLevelData units;
    // A row that can be recognised afterwards; the parse below must neither clear the table nor
    // add to it.
    units.animal_levels.push_back({"kept", 1, 1, 1, false});
    // An empty object is valid JSON, so this gets past the syntax check and fails on the missing
    // lists.
    EXPECT_NE(parse_unit_data("{}", "data/units.json", units), "");
    ASSERT_EQ(units.animal_levels.size(), 1u);
    EXPECT_EQ(units.animal_levels[0].name, "kept");
}
