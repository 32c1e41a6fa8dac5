/*
 * Turns the rewards JSON into a RewardsContent, checking every field on the way. load_rewards_data
 * reads the file and passes its text to parse_rewards_data, which walks the four sections with
 * read_units for unit lists and read_steps for level tables. All of them report through one
 * ContentReader, and its ok() state stops the loops and the later sections after a failure. The
 * result is built in a local copy, so the caller's object changes only when the whole document is
 * good.
 */
#include "content/rewards_data_loader.h"

#include <cstdint>

#include "content/content_file.h"
#include "content/content_json.h"
#include "core/board_size.h"

namespace {

using json = nlohmann::json;

constexpr int64_t kMaxFactor = 1'000'000;
// One below the 32-bit maximum, so the level after the largest start still fits in 32 bits.
constexpr int64_t kMaxLevel = INT32_MAX - 1;

// Appends to out as it goes, so a failure halfway leaves the earlier units in it;
// parse_rewards_data then drops the whole copy.
void read_units(ContentReader& r, const json& parent, const std::string& path, DailyRewardItem& out) {
    if (!r.expect_object(parent, path) || !r.only_fields(parent, path, {"units"})) return;
    // More than the board holds could never all be placed.
    const json* units = r.array(parent, path, "units", 1, kBoardCellCount);
    if (!units) return;
    const std::string list = ContentReader::child(path, "units");
    for (size_t i = 0; i < units->size() && r.ok(); ++i) {
        const json& u = (*units)[i];
        const std::string at = ContentReader::element(list, i);
        if (!r.expect_object(u, at) || !r.only_fields(u, at, {"animal_type", "evolution"})) return;
        const auto kind = r.text(u, at, "animal_type");
        if (!kind) return;
        DItem item;
        if (*kind == "animal") {
            item.type = animal_type::animal;
        } else if (*kind == "human") {
            item.type = animal_type::human;
        } else {
            r.fail(ContentReader::child(at, "animal_type"),
                   "\"" + *kind + "\" is not a reward unit's kind (\"animal\" or \"human\")");
            return;
        }
        const auto evo = r.text(u, at, "evolution");
        if (!evo) return;
        bool found = false;
        // Compares whole strings, so "e3" matches at e = 2 while "e03" or "E3" match nothing. The
        // cast needs the enum's values to run from 0 in this order.
        for (int32_t e = 0; e < kEvolutionCount && !found; ++e)
            if (*evo == "e" + std::to_string(e + 1)) {
                item.evolution = static_cast<::evolution>(e);
                found = true;
            }
        if (!found) {
            // The range in this text is written by hand and has to follow kEvolutionCount.
            r.fail(ContentReader::child(at, "evolution"), "\"" + *evo + "\" is not an evolution (e1 to e15)");
            return;
        }
        out.items.push_back(item);
    }
}

// A list of steps {"<from>": N, "<value>": V}: the first from 0, each from above the last.
void read_steps(ContentReader& r, const json& parent, const std::string& path, const char* name, const char* from,
                const char* value, int64_t max_value, std::vector<LevelStep>& out) {
    const json* steps = r.array(parent, path, name, 1, 1000);
    if (!steps) return;
    const std::string list = ContentReader::child(path, name);
    for (size_t i = 0; i < steps->size() && r.ok(); ++i) {
        const json& s = (*steps)[i];
        const std::string at = ContentReader::element(list, i);
        if (!r.expect_object(s, at) || !r.only_fields(s, at, {from, value})) return;
        const auto f = r.integer(s, at, from, 0, kMaxLevel);
        // An empty v stands for a failure of either field, so past the check below both f and v
        // hold values.
        const auto v = f ? r.integer(s, at, value, 0, max_value) : std::nullopt;
        if (!v) return;
        // Starting at 0 means every level or loss count from 0 up has a step that covers it.
        if (i == 0 && *f != 0) {
            r.fail(ContentReader::child(at, from), "the first step must start at 0, not " + std::to_string(*f));
            return;
        }
        // Equal starts fail too: 0, 10, 25 passes, 0, 10, 10 does not. back() exists because each
        // earlier pass pushed a step.
        if (i > 0 && *f <= out.back().from_level) {
            r.fail(ContentReader::child(at, from),
                   std::to_string(*f) + " must be above the step before's " + std::to_string(out.back().from_level));
            return;
        }
        out.push_back({*f, *v});
    }
}

}  // namespace

std::string parse_rewards_data(std::string_view json_text, const std::string& file, RewardsContent& out) {
    RewardsContent c;
    std::string error = read_content_text(json_text, file, [&](ContentReader& r, const json& doc) {
        if (!r.expect_object(doc, "") ||
            !r.only_fields(doc, "", {"daily_rewards", "one_time_offer", "lucky_wheel", "gift"}))
            return;
        // The same minimum and maximum demand exactly kDays entries, which keeps the index into
        // c.daily_rewards in range.
        const json* days = r.array(doc, "", "daily_rewards", RewardsContent::kDays, RewardsContent::kDays);
        for (size_t i = 0; days && i < days->size() && r.ok(); ++i)
            read_units(r, (*days)[i], ContentReader::element("daily_rewards", i), c.daily_rewards[i]);
        // Skipped once something has failed, as are the sections after it.
        if (const json* offer = r.ok() ? r.object(doc, "", "one_time_offer") : nullptr)
            read_units(r, *offer, "one_time_offer", c.one_time_offer);
        if (const json* wheel = r.ok() ? r.object(doc, "", "lucky_wheel") : nullptr) {
            if (!r.only_fields(*wheel, "lucky_wheel", {"jackpots"})) return;
            // A slice's amount is a 32-bit count.
            read_steps(r, *wheel, "lucky_wheel", "jackpots", "from_level", "coins", INT32_MAX, c.wheel_jackpots);
        }
        if (const json* gift = r.ok() ? r.object(doc, "", "gift") : nullptr) {
            if (!r.only_fields(*gift, "gift", {"level_factors", "losing_streak_bonus"})) return;
            read_steps(r, *gift, "gift", "level_factors", "from_level", "factor", kMaxFactor, c.gift_level_factors);
            if (r.ok())
                read_steps(r, *gift, "gift", "losing_streak_bonus", "from_losses", "add", kMaxFactor,
                           c.gift_losing_streak_bonus);
        }
    });
    if (error.empty()) out = std::move(c);
    return error;
}

std::string load_rewards_data(const std::filesystem::path& path, RewardsContent& out) {
    std::string error;
    const auto text = read_content_file(path, error);
    // When the file can't be read, error carries the reason and out is not touched.
    return text ? parse_rewards_data(*text, path.string(), out) : error;
}
