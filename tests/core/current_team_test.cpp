/*
 * Checks the text form of a team in both directions: to_text must produce exact strings, and
 * read_team_text must turn them back into the same positions. The reader answers with an optional
 * team, a count of dropped entries and a problem text. Text without a usable positions array gives
 * no team at all, while a bad entry inside a usable array costs only that entry. Cell lookup and
 * removal are checked on a team in memory.
 */
#include <gtest/gtest.h>

#include "core/current_team.h"

TEST(CurrentTeamText, ExactStoredForms) {
    struct Case {
        std::vector<team_position> list;
        const char* text;
    };
    const Case cases[] = {
        {{}, R"({"positions":[]})"},
        {{{animal_type::animal, evolution::e1, 2}}, R"({"positions":[{"type":0,"evolution":0,"index_pos":2}]})"},
        {{{animal_type::animal, evolution::e1, 2}, {animal_type::human, evolution::e3, 11}},
         R"({"positions":[{"type":0,"evolution":0,"index_pos":2},{"type":1,"evolution":2,"index_pos":11}]})"},
        {{{animal_type::humanLaser, evolution::e10, 5}}, R"({"positions":[{"type":2,"evolution":9,"index_pos":5}]})"},
    };
    for (const Case& c : cases) {
        const current_team team(c.list);
        EXPECT_EQ(team.to_text(), c.text);
        const TeamTextRead back = read_team_text(c.text);
        // The assertion stops the test before the optional is dereferenced below. An empty list
        // must also pass it, since an empty team differs from no team.
        ASSERT_TRUE(back.team.has_value()) << c.text;
        EXPECT_EQ(back.team->positions, c.list) << c.text;
        EXPECT_EQ(back.dropped, 0);
        EXPECT_TRUE(back.problem.empty());
    }
}

TEST(CurrentTeamText, FullBoardRoundTripsInOrder) {
    current_team team;
    // Cells run downwards so that a reader that sorted by cell would fail. The fifteen units use
    // every evolution and cycle through the kinds; cell 14, for example, holds a humanLaser at
    // e15.
    for (int32_t cell = 14; cell >= 0; --cell) {
        team.positions.push_back({static_cast<animal_type>(cell % 3), static_cast<evolution>(cell), cell});
    }
    const TeamTextRead back = read_team_text(team.to_text());
    ASSERT_TRUE(back.team);
    EXPECT_EQ(back.team->positions, team.positions);
}

TEST(CurrentTeamText, ReadsOtherWritersFieldOrderAndSpacing) {
    const TeamTextRead r = read_team_text(R"( { "positions" : [ {"index_pos":4, "evolution":1, "type":1} ] } )");
    ASSERT_TRUE(r.team);
    ASSERT_EQ(r.team->positions.size(), 1u);
    EXPECT_EQ(r.team->positions[0], (team_position{animal_type::human, evolution::e2, 4}));
}

TEST(CurrentTeamText, UnreadableTextsGiveNoTeam) {
    // The samples fail at different depths: no JSON, JSON cut short, a top level that is not an
    // object, a missing positions field, and positions that is not an array.
    for (const char* text : {"", "garbage", "{\"positions\":[", "[]", "{}", "{\"positions\":{}}", "null", "42"}) {
        const TeamTextRead r = read_team_text(text);
        EXPECT_FALSE(r.team.has_value()) << text;
        EXPECT_FALSE(r.problem.empty()) << text;
    }
}

TEST(CurrentTeamText, BadEntriesAreLeftOutAndTheRestKept) {
    // One good unit on cell 3 between every kind of bad entry.
    const TeamTextRead r = read_team_text(R"({"positions":[)"
                                          R"({"type":3,"evolution":0,"index_pos":0},)"
                                          R"({"type":-1,"evolution":0,"index_pos":0},)"
                                          R"({"type":0,"evolution":15,"index_pos":1},)"
                                          R"({"type":0,"evolution":-1,"index_pos":1},)"
                                          R"({"type":0,"evolution":0,"index_pos":15},)"
                                          R"({"type":0,"evolution":0,"index_pos":-1},)"
                                          R"({"type":1,"evolution":4,"index_pos":3},)"
                                          R"({"type":0,"evolution":0,"index_pos":3},)"
                                          R"({"type":"0","evolution":0,"index_pos":2},)"
                                          R"({"type":0,"evolution":1.5,"index_pos":2},)"
                                          R"({"type":0,"index_pos":2},)"
                                          R"({"type":0,"evolution":0,"index_pos":4294967298},)"
                                          R"(7,)"
                                          R"(null]})");
    ASSERT_TRUE(r.team);
    // The bad entries name cells 0 to 2, which are otherwise free, so accepting one by mistake
    // would raise this size. 4294967298 is 2^32 + 2 and would land on cell 2 if it were cut to 32
    // bits.
    ASSERT_EQ(r.team->positions.size(), 1u);
    EXPECT_EQ(r.team->positions[0], (team_position{animal_type::human, evolution::e5, 3}));
    // Fourteen entries less the one kept. The count includes the valid unit that names cell 3 a
    // second time, because the first entry on a cell wins.
    EXPECT_EQ(r.dropped, 13);
    EXPECT_NE(r.problem.find("unknown unit kind 3"), std::string::npos) << r.problem;
}

TEST(CurrentTeam, LookupAndRemovalTakeTheFirstEntryOnACell) {
    current_team team({{animal_type::animal, evolution::e1, 2}, {animal_type::human, evolution::e2, 7}});
    ASSERT_NE(team.find_by_cell(7), nullptr);
    EXPECT_EQ(team.find_by_cell(7)->evolution, evolution::e2);
    EXPECT_EQ(team.find_by_cell(3), nullptr);
    EXPECT_TRUE(team.remove_by_cell(2));
    // The first call already emptied the cell, so a repeated removal reports false and changes
    // nothing.
    EXPECT_FALSE(team.remove_by_cell(2));
    EXPECT_EQ(team.to_text(), R"({"positions":[{"type":1,"evolution":1,"index_pos":7}]})");
}
