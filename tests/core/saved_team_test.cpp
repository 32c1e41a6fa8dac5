/*
 * Checks what load_saved_team makes of the text that PrefData put in a memory store. Readable text
 * gives a team if an entry survives or the list was empty from the start; otherwise there is no
 * team and play begins as for a new player. Text that could not be read, or that lost entries, is
 * copied to a second key, which the fixture reads straight from the store.
 */
#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "core/saved_team.h"
#include "platform/services/device_clock.h"
#include "platform/store/memory_store.h"
#include "platform/time.h"

namespace {

class SavedTeamTest : public testing::Test {
protected:
    // Declaration order matters: clock is built from time, and prefs from store and clock.
    zg::Time time;
    zg::MemoryStore store;
    zg::DeviceClock clock{time, 0};
    PrefData prefs{store, clock};

    std::optional<std::string> kept() const { return store.find_string(pref_key::current_team_unreadable); }
};

}  // namespace

TEST_F(SavedTeamTest, NothingStoredIsANewPlayer) {
    const SavedTeamLoad load = load_saved_team(prefs);
    EXPECT_FALSE(load.team);
    EXPECT_FALSE(load.kept_aside);
    // Loading with nothing stored must not leave a key behind.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(SavedTeamTest, GoodTextRestoresEveryEntryAndKeepsNothingAside) {
    const std::string text =
        R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":2,"evolution":9,"index_pos":5}]})";
    prefs.set_current_team(text);
    const SavedTeamLoad load = load_saved_team(prefs);
    ASSERT_TRUE(load.team);
    EXPECT_EQ(load.team->to_text(), text);
    EXPECT_FALSE(load.kept_aside);
    EXPECT_FALSE(kept());
}

TEST_F(SavedTeamTest, EmptiedTeamStaysEmpty) {
    prefs.set_current_team(R"({"positions":[]})");
    const SavedTeamLoad load = load_saved_team(prefs);
    // A stored empty list is a team with no entries, which is different from having no team.
    ASSERT_TRUE(load.team);
    EXPECT_TRUE(load.team->positions.empty());
    EXPECT_FALSE(kept());
}

TEST_F(SavedTeamTest, UnreadableTextIsKeptAsideUntouchedAndTheGameStartsAfresh) {
    const std::string text = R"({"positions":[{"type":0,"evolution":3,"index_pos":2},{"type":1,)";
    prefs.set_current_team(text);
    const SavedTeamLoad load = load_saved_team(prefs);
    EXPECT_FALSE(load.team);
    EXPECT_TRUE(load.kept_aside);
    // An empty optional never equals text, so this also proves that a copy exists.
    EXPECT_EQ(kept(), text);
    EXPECT_EQ(prefs.current_team(), text);  // only the next save replaces it
}

TEST_F(SavedTeamTest, BadEntriesAreDroppedAndTheOriginalKept) {
    const std::string text =
        R"({"positions":[{"type":0,"evolution":6,"index_pos":2},{"type":1,"evolution":20,"index_pos":4},{"type":5,"evolution":0,"index_pos":6},{"type":1,"evolution":1,"index_pos":40}]})";
    prefs.set_current_team(text);
    const SavedTeamLoad load = load_saved_team(prefs);
    ASSERT_TRUE(load.team);
    EXPECT_EQ(load.team->to_text(), R"({"positions":[{"type":0,"evolution":6,"index_pos":2}]})");
    // The entries with evolution 20, type 5 and index_pos 40 go, which makes three.
    EXPECT_EQ(load.dropped, 3);
    EXPECT_TRUE(load.kept_aside);
    EXPECT_EQ(kept(), text);
}

TEST_F(SavedTeamTest, TextWithOnlyBadEntriesGivesTheNewPlayersStart) {
    const std::string text = R"({"positions":[{"type":9,"evolution":0,"index_pos":2}]})";
    prefs.set_current_team(text);
    const SavedTeamLoad load = load_saved_team(prefs);
    EXPECT_FALSE(load.team);
    EXPECT_EQ(kept(), text);
}
