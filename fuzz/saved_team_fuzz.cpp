// The saved team's stored text: any text under "current_team" is read without a crash, what is
// restored can stand on the board and reads back the same, and the stored text is never lost.
#include <set>
#include <string>

#include "core/board_size.h"
#include "core/current_team.h"
#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "core/saved_team.h"
#include "fuzz_support.h"
#include "platform/services/device_clock.h"
#include "platform/store/memory_store.h"
#include "platform/time.h"

using zg::fuzz::require;

namespace {

void check_team(const current_team& team) {
    std::set<int32_t> cells;
    for (const team_position& p : team.positions) {
        require(is_valid_animal_type(static_cast<int32_t>(p.type)), "a restored unit has a known kind");
        require(is_valid_evolution(evolution_index(p.evolution)), "a restored unit has an evolution in range");
        require(is_valid_cell(p.index_pos), "a restored unit stands on the board");
        require(cells.insert(p.index_pos).second, "no two restored units share a cell");
    }
    // What the game writes back reads as the same team, in full, and writes the same text again.
    const std::string text = team.to_text();
    const TeamTextRead again = read_team_text(text);
    require(again.team && again.dropped == 0 && again.problem.empty(), "a written team reads back in full");
    require(again.team->positions == team.positions, "a written team reads back the same");
    require(again.team->to_text() == text, "a written team writes the same text again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zg::fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = zg::fuzz::text_of(data, size);

    const TeamTextRead read = read_team_text(text);
    require(read.dropped >= 0, "the dropped count is not negative");
    require(read.team || !read.problem.empty(), "a text that is not a team says why");
    require(!read.team || (read.dropped == 0) == read.problem.empty(), "a problem is named exactly when one was found");
    if (read.team) check_team(*read.team);

    // As a level load reads it: from the store, kept aside when it is not used in full.
    zg::MemoryStore store;
    const zg::Time time;
    const zg::DeviceClock clock(time, 0);
    PrefData prefs(store, clock);
    prefs.set_current_team(text);
    const SavedTeamLoad load = load_saved_team(prefs);
    require(prefs.current_team() == text, "reading the saved team leaves the stored text as it is");
    const bool used_in_full = read.team && read.dropped == 0;
    require(load.kept_aside == (!text.empty() && !used_in_full), "a text not used in full is kept aside");
    const auto aside = store.find_string(pref_key::current_team_unreadable);
    require(load.kept_aside ? aside == std::string(text) : !aside, "the kept copy is the stored text, untouched");
    require(load.dropped == read.dropped, "the load counts what the read left out");
    if (load.team) {
        require(read.team && load.team->positions == read.team->positions, "the load restores what the read found");
        check_team(*load.team);
    }
    return 0;
}
