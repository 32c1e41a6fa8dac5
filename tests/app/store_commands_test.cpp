// get, set and del through the engine's store: integers, texts with every kind of escape, and
// the reply lines exactly as a script reads them.
#include <gtest/gtest.h>

#include "session_fixture.h"

using namespace zg;
using zg::test::DrivenGame;

namespace {

TEST(StoreCommands, RoundTrips) {
    struct Case {
        std::string command;     // set ...
        Reply value;             // what get gives back
        std::string reply_line;  // the get reply, as written
    };
    const Case cases[] = {
        {"set k 5", 5, R"({"ok":true,"key":"k","value":5})"},
        {"set k -2147483648", -2147483648LL, R"({"ok":true,"key":"k","value":-2147483648})"},
        {"set k 2147483647", 2147483647, R"({"ok":true,"key":"k","value":2147483647})"},
        {"set k 007", 7, R"({"ok":true,"key":"k","value":7})"},
        {"set k \"abc\"", "abc", R"({"ok":true,"key":"k","value":"abc"})"},
        {"set k \"5\"", "5", R"({"ok":true,"key":"k","value":"5"})"},
        {"set k \"\"", "", R"({"ok":true,"key":"k","value":""})"},
        {R"(set k "{\"a\":1}")", R"({"a":1})", R"({"ok":true,"key":"k","value":"{\"a\":1}"})"},
        {R"(set k "tab\tline\nquote\" back\\ \u00e9 \ud83d\ude00")",
         "tab\tline\nquote\" back\\ \xc3\xa9 \xf0\x9f\x98\x80",
         R"({"ok":true,"key":"k","value":"tab\tline\nquote\" back\\ )"
         "\xc3\xa9 \xf0\x9f\x98\x80"
         R"("})"},
        {R"(set "two words" "x y")", "x y", R"({"ok":true,"key":"two words","value":"x y"})"},
    };
    for (const Case& c : cases) {
        DrivenGame g;
        Reply set = g.run(c.command);
        ASSERT_EQ(set["ok"], true) << c.command << " => " << set.dump();
        EXPECT_EQ(set["value"], c.value) << c.command;
        const std::string key = set["key"];
        const std::string get = "get " + (key == "k" ? key : "\"" + key + "\"");
        EXPECT_EQ(g.line(get), c.reply_line) << c.command;
    }
}

TEST(StoreCommands, WritesGoToTheEngineStore) {
    DrivenGame g;
    g.run("set coins 12");
    g.run("set profile \"{\\\"name\\\":\\\"Zed\\\"}\"");
    KeyValueStore& s = g.engine().store();
    EXPECT_EQ(s.find_int("coins"), 12);
    EXPECT_EQ(s.find_string("profile"), R"({"name":"Zed"})");
    // One entry per key: a text replaces an integer and the other way round.
    g.run("set coins \"many\"");
    EXPECT_EQ(s.find_int("coins"), std::nullopt);
    EXPECT_EQ(g.run("get coins")["value"], "many");
    // What the game writes, the automation reads.
    s.set_int("level", 4);
    EXPECT_EQ(g.run("get level")["value"], 4);
}

TEST(StoreCommands, DeleteAndAbsentKeys) {
    DrivenGame g;
    EXPECT_EQ(g.line("get nothing"), R"({"ok":true,"key":"nothing","value":null})");
    g.run("set k 1");
    EXPECT_EQ(g.line("del k"), R"({"ok":true,"key":"k","existed":true})");
    EXPECT_EQ(g.run("get k")["value"], nullptr);
    EXPECT_EQ(g.line("del k"), R"({"ok":true,"key":"k","existed":false})");
    EXPECT_FALSE(g.engine().store().has_key("k"));
}

}  // namespace
