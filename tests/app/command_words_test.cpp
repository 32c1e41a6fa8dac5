// Splitting command lines into words, and the expectation lines of scenario scripts.
#include <gtest/gtest.h>

#include "app/command_words.h"
#include "app/reply_expectation.h"

using namespace zg;

namespace {

TEST(CommandWords, BareWordsAndJsonStrings) {
    auto w = split_command("  set   key\t\"a \\\"b\\\"\\n\\u00e9\"  ");
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.name, "set");
    ASSERT_EQ(w.args.size(), 2u);
    EXPECT_EQ(w.args[0].text, "key");
    EXPECT_FALSE(w.args[0].quoted);
    EXPECT_EQ(w.args[1].text, "a \"b\"\n\xc3\xa9");
    EXPECT_TRUE(w.args[1].quoted);

    auto json_text = split_command(R"(set k "{\"a\":1}")");
    ASSERT_TRUE(json_text.ok());
    EXPECT_EQ(json_text.args[1].text, R"({"a":1})");

    // An empty quoted string still counts as an argument, so a value can be set to nothing.
    auto empty = split_command(R"(set k "")");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.args[1].text, "");
    EXPECT_TRUE(empty.args[1].quoted);

    // The carriage return left by a CRLF line ending is not part of the word.
    EXPECT_EQ(split_command("state\r").name, "state");
}

TEST(CommandWords, MalformedLines) {
    // In order: no closing quote, a closing quote that is itself escaped, an unknown escape, text
    // right after a closing quote, a quoted command name, and a raw tab inside quotes, which JSON
    // does not allow.
    for (const char* line : {R"(set k "abc)", R"(set k "a\")", R"(set k "bad \q escape")", R"(set k "a"b)",
                             R"("set" k 1)", "set k \"tab\there\""}) {
        auto w = split_command(line);
        EXPECT_FALSE(w.ok()) << line;
    }
}

// A line is silent when it is blank or its first visible character is #. In "x#" the mark comes
// later, so that line is a command.
TEST(CommandWords, SilentLines) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   #> {\"ok\":true}", "\r"})
        EXPECT_TRUE(is_silent_line(line)) << line;
    for (const char* line : {"state", "  frames 1", "x#"}) EXPECT_FALSE(is_silent_line(line)) << line;
}

// Objects match as subsets, so extra keys in the reply are ignored at any depth shown here, but
// lists must have the same length.
TEST(ReplyExpectation, SubsetMatching) {
    struct Case {
        const char* expected;
        const char* reply;
        const char* problem;  // nullptr: holds
    };
    // Numbers match within a small tolerance, so 3 accepts 3.0000000001, yet the string "3" does
    // not match the number 3. The problem text gives the path to the mismatch, with list positions
    // counted from 0, as in .list[1].a.
    const Case cases[] = {
        {R"({"ok":true})", R"({"ok":true,"value":3})", nullptr},
        {R"({"ok":true,"value":3})", R"({"ok":true,"key":"k","value":3})", nullptr},
        {R"({"value":3})", R"({"ok":true,"value":3.0000000001})", nullptr},
        {R"({"value":3})", R"({"ok":true,"value":2})", "at .value: expected 3, got 2"},
        {R"({"value":null})", R"({"ok":true,"value":0})", "at .value: expected null, got 0"},
        {R"({"value":"3"})", R"({"ok":true,"value":3})", "at .value: expected \"3\", got 3"},
        {R"({"ok":true})", R"({"ok":false,"error":"x"})", "at .ok: expected true, got false"},
        {R"({"state":{"engine":{"frame":11}}})", R"({"ok":true,"state":{"engine":{"frame":12,"time":1}}})",
         "at .state.engine.frame: expected 11, got 12"},
        {R"({"missing":1})", R"({"ok":true})", "at .missing: missing, expected 1"},
        {R"({"list":[1,{"a":2}]})", R"({"list":[1,{"a":2,"b":3}]})", nullptr},
        {R"({"list":[1]})", R"({"list":[1,2]})", "at .list: expected 1 elements, got 2"},
        {R"({"list":[1,{"a":2}]})", R"({"list":[1,{"a":5}]})", "at .list[1].a: expected 2, got 5"},
    };
    for (const Case& c : cases) {
        auto problem = match_reply(Reply::parse(c.expected), Reply::parse(c.reply));
        if (!c.problem)
            EXPECT_FALSE(problem) << c.expected << " vs " << c.reply << ": " << *problem;
        else {
            // Stops the test when no problem came back, since the next line reads its text.
            ASSERT_TRUE(problem) << c.expected << " vs " << c.reply;
            EXPECT_EQ(*problem, c.problem);
        }
    }
}

// The check returns a problem, so false means that the expectation holds. "#>" compares JSON as a
// subset and "#~" looks for plain text in the reply.
TEST(ReplyExpectation, Lines) {
    const std::string reply = R"({"ok":true,"ui":[{"name":"btn_start"}]})";
    EXPECT_FALSE(check_expectation(R"(#> {"ok":true})", reply));
    EXPECT_FALSE(check_expectation(R"(  #~ "name":"btn_start"  )", reply));
    EXPECT_TRUE(check_expectation(R"(#~ "name":"btn_stop")", reply));
    EXPECT_TRUE(check_expectation("#> {ok:true}", reply));  // not JSON: a broken expectation fails
    // Empty text would be found in every reply, so a bare "#~" counts as a failure.
    EXPECT_TRUE(check_expectation("#~", reply));
    EXPECT_EQ(expectation_kind("# plain comment"), ExpectationKind::None);
}

}  // namespace
