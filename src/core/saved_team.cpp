#include "core/saved_team.h"

#include <string>

#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/store/key_value_store.h"

SavedTeamLoad load_saved_team(PrefData& prefs) {
    SavedTeamLoad result;
    const std::string text = prefs.current_team();
    if (text.empty()) return result;

    TeamTextRead read = read_team_text(text);
    const bool used_in_full = read.team && read.dropped == 0;
    if (!used_in_full) {
        prefs.store().set_string(pref_key::current_team_unreadable, text);
        result.kept_aside = true;
        const std::string what = read.team ? std::to_string(read.dropped) + " entries left out"
                                           : std::string("nothing restored");
        zg::log_warning("saved team: " + read.problem + "; " + what +
                        "; the stored text is kept under \"current_team_unreadable\"");
    }
    result.dropped = read.dropped;
    // A text that held units but none that can stand gets the new player's free unit rather
    // than an empty board; a team the player emptied on purpose stays empty.
    if (read.team && (read.team->positions.size() > 0 || read.dropped == 0)) {
        result.team = std::move(read.team);
    }
    return result;
}
