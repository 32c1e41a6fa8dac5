// The protocol's contract: one reply per command, and a command that is refused changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_loop.h"
#include "session_fixture.h"

using namespace zg;
using zg::test::DrivenGame;

namespace {

// Drives the command protocol at two levels: single commands through a DrivenGame, and whole
// scripts through run_command_loop with string streams for input, replies and diagnostics.
// Refusals are checked by comparing `everything()` before and after the command, so a side effect
// shows up even where the reply looks right. The pointer and input tests separate what a command
// sets at once from what the game sees a frame later. The last test adds a command of its own and
// shows how checking arguments is kept apart from acting on them.
TEST(Protocol, RefusedCommandsChangeNothing) {
    DrivenGame g;
    // Stored values, a pushed joystick and a few frames give the snapshots something that a
    // wrongly accepted command could alter.
    ASSERT_EQ(g.run("set coins 10")["ok"], true);
    ASSERT_EQ(g.run("set name \"Zed\"")["ok"], true);
    ASSERT_EQ(g.run("joystick 0.5")["ok"], true);
    ASSERT_EQ(g.run("frames 3")["ok"], true);
    const std::string shot = (std::filesystem::temp_directory_path() / "zg_protocol_shot.png").string();
    // A picture left by an earlier run would make the final check fail, so it is removed first.
    std::filesystem::remove(shot);

    // Several entries sit just outside a limit: 2147483648 and -2147483649 are one past either end
    // of a 32-bit integer, and month 13 does not exist. Others are well formed but refused for the
    // state of the scene or session, such as the hidden and locked buttons.
    const std::string bad[] = {
        // unknown or malformed
        "fly",
        "ADVANCE 1",
        "\"state\"",
        "set k \"unterminated",
        "set k \"bad \\q\"",
        "set k \"a\"b",
        // frames and time
        "advance",
        "advance -1",
        "advance abc",
        "advance 1 2",
        "advance nan",
        "advance inf",
        "advance \"1\"",
        "advance 1e9",
        "advance 0x10",
        "frames",
        "frames -1",
        "frames 1.5",
        "frames 99999999999",
        "frames x",
        // store
        "set",
        "set coins",
        "set coins abc",
        "set coins 2147483648",
        "set coins -2147483649",
        "set coins 1.5",
        "set coins 0x10",
        "set coins true",
        "set coins null",
        "set coins 1 2",
        "set coins {\"a\":1}",
        "get",
        "get a b",
        "del",
        "del coins extra",
        "get \"\"",
        // pointer and controls
        "tap",
        "tap no_such_control",
        "tap btn_hidden",
        "tap btn_locked",
        "tap Canvas/Panel/no_such",
        "tap a b",
        "press",
        "press 1",
        "press -1 5",
        "press 5 99999",
        "press a b",
        "press 1 2 3",
        "move 1",
        "move x 1",
        "release",
        "release now",
        "joystick",
        "joystick 2",
        "joystick -1.5",
        "joystick x",
        "joystick 1 1",
        // device and services
        "clock",
        "clock 5",
        "clock +x",
        "clock +1.5",
        "clock set",
        "clock set 2024-13-01T00:00:00",
        "clock set tomorrow",
        "clock +1 +2",
        "ads",
        "ads maybe",
        "ads reward now",
        "network",
        "network maybe",
        "network on off",
        // views and the rest
        "state no_such_part",
        "state a b",
        "ui extra",
        "screenshot",
        "screenshot " + shot,
        "quit now",
        "help me",
    };
    for (const std::string& command : bad) {
        // Taken afresh for each command, so a change is blamed on the command that made it and not
        // on those after it.
        const std::string before = g.everything();
        Reply r = g.run(command);
        EXPECT_EQ(r["ok"], false) << command << " => " << r.dump();
        // An ASSERT, because the next line reads the error as a string and could not do so if it
        // were missing or of another type.
        ASSERT_TRUE(r.contains("error") && r["error"].is_string()) << command;
        EXPECT_FALSE(r["error"].get<std::string>().empty()) << command;
        // A refusal carries `ok` and `error` and nothing else, so no half-made result slips into
        // the reply.
        EXPECT_EQ(r.size(), 2u) << command << " => " << r.dump();
        EXPECT_EQ(g.everything(), before) << command << " changed something";
        EXPECT_FALSE(g.session.driver().quit_requested()) << command;
    }
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(Protocol, PointerStateDecidesWhatIsAllowed) {
    DrivenGame g;
    ASSERT_EQ(g.run("press 100 200")["ok"], true);
    // With the pointer down, neither a second press nor a tap can start; the error has to mention
    // the release that is needed first.
    for (const char* command : {"press 300 300", "tap btn_start"}) {
        const std::string before = g.everything();
        Reply r = g.run(command);
        EXPECT_EQ(r["ok"], false) << command;
        EXPECT_NE(r["error"].get<std::string>().find("release"), std::string::npos) << r.dump();
        EXPECT_EQ(g.everything(), before) << command;
    }
    Reply moved = g.run("move 150 250");
    EXPECT_EQ(moved["ok"], true);
    EXPECT_EQ(moved["down"], true);
    EXPECT_EQ(g.run("release")["down"], false);
    // The first release already lifted the pointer, so there is nothing left to let go. No frame
    // runs in this test, so these rules follow the commands given and not what the game has seen.
    EXPECT_EQ(g.run("release")["ok"], false);
}

TEST(Protocol, InputIsSeenFromTheNextFrame) {
    DrivenGame g;
    g.run("press 100 200");
    g.run("joystick -0.25");
    Reply in = g.run("state input")["state"];
    // The press was accepted but waits for a frame, so the game does not yet see the pointer as
    // held.
    EXPECT_EQ(in["pointer_held"], false);
    EXPECT_FLOAT_EQ(in["joystick"].get<float>(), -0.25f);  // the joystick is held, not queued
    g.run("frames 1");
    in = g.run("state input")["state"];
    EXPECT_EQ(in["pointer_held"], true);
    EXPECT_FLOAT_EQ(in["x"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(in["y"].get<float>(), 200.0f);
    g.run("release");
    g.run("frames 1");
    EXPECT_EQ(g.run("state input")["state"]["pointer_held"], false);
}

TEST(Protocol, LoopRepliesOncePerCommandAndStopsAtQuit) {
    DrivenGame g;
    // Covers what the loop skips without a reply: comments, an empty line, one of spaces only, and
    // an expectation while checking is off. The carriage return after `frames 2` must not become
    // part of its argument.
    std::istringstream in("# comment\n\nframes 2\r\n  \nbogus\n#> {\"ok\":false}\nquit\nframes 5\n");
    std::ostringstream out, diag;
    CommandLoopResult r = run_command_loop(g.session.driver(), in, out, diag, {});
    EXPECT_TRUE(r.quit);
    // `frames 2`, `bogus` and `quit` count, so a refused command is still a command; the `frames
    // 5` after `quit` is not.
    EXPECT_EQ(r.commands, 3);
    // The time is three frames of 1/60 s, the boot frame among them, which makes 0.05.
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frames\":2,\"frame\":3,\"time\":0.05}\n"
              "{\"ok\":false,\"error\":\"unknown command 'bogus' (try 'help')\"}\n"
              "{\"ok\":true,\"quit\":true}\n");
    EXPECT_EQ(g.frame(), 3u) << "nothing runs after quit";
    EXPECT_EQ(diag.str(), "");
}

TEST(Protocol, LoopChecksExpectations) {
    DrivenGame g;
    // `#>` compares only the fields it names, so the first check holds although the reply also has
    // a frame and a time; `#~` looks for a piece of text in the reply.
    std::istringstream in(
        "#> {\"ok\":true}\n"                         // nothing above it
        "frames 2\n#> {\"ok\":true,\"frames\":2}\n"  // holds
        "#~ \"frame\":3\n"                           // holds
        "frames 1\n#> {\"frame\":99}\n"              // fails
        "quit\n#> {\"quit\":true}\n"                 // holds: checked against the quit reply
        "frames 1\n#> {\"ok\":true}\n");             // never reached
    std::ostringstream out, diag;
    CommandLoopOptions o;
    o.source = "t.zs";
    o.check_expectations = true;
    CommandLoopResult r = run_command_loop(g.session.driver(), in, out, diag, o);
    EXPECT_EQ(r.commands, 3);
    EXPECT_EQ(r.expectations, 6);
    EXPECT_EQ(r.failures, 3);
    const std::string d = diag.str();
    EXPECT_NE(d.find("t.zs:1: expectation failed"), std::string::npos) << d;
    EXPECT_NE(d.find("t.zs:6: expectation failed"), std::string::npos) << d;
    // The boot frame, `frames 2` and `frames 1` make frame 4.
    EXPECT_NE(d.find("at .frame: expected 99, got 4"), std::string::npos) << d;
    EXPECT_NE(d.find("t.zs:10: expectation failed"), std::string::npos) << d;
    EXPECT_NE(d.find("t.zs: 3 commands, 6 expectations, 3 failed"), std::string::npos) << d;
}

TEST(Protocol, HelpListsEveryCommandWithItsUsage) {
    DrivenGame g;
    Reply h = g.run("help");
    std::vector<std::string> names;
    for (auto& c : h["commands"]) {
        names.push_back(c["name"]);
        // rfind with position 0 can match only at the start, so each usage text has to begin with
        // its command's name.
        EXPECT_EQ(c["usage"].get<std::string>().rfind(c["name"].get<std::string>(), 0), 0u) << c.dump();
    }
    // Only the presence of these names is required, so adding a command does not break the test.
    for (const char* required : {"advance", "frames", "tap", "press", "move", "release", "joystick", "get", "set",
                                 "del", "clock", "ads", "network", "state", "ui", "screenshot", "quit"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
}

TEST(Protocol, CommandsCanBeAddedInOnePlace) {
    DrivenGame g;
    int ran = 0;
    // The outer function only checks the arguments and hands back the action that does the work,
    // so a refused command has had no chance to change anything.
    g.session.driver().commands().add(
        {"ping", "ping N", "test", [&ran](AutomationDriver&, CommandArgs& a) -> CommandAction {
             auto n = a.count(1) ? a.integer(0, "N", 1, 3) : std::nullopt;
             // An empty action means refusal; the error text in the reply comes from whichever
             // argument check failed, as the two refused pings below show.
             if (!n) return {};
             // The number is copied into the action because the optional holding it is gone once
             // the outer function returns.
             return [&ran, n = *n] {
                 ran += static_cast<int>(n);
                 return ok_reply();
             };
         }});
    EXPECT_EQ(g.line("ping 2"), "{\"ok\":true}");
    EXPECT_EQ(g.line("ping 4"), "{\"ok\":false,\"error\":\"ping: N must be a whole number from 1 to 3, got '4'\"}");
    EXPECT_EQ(g.line("ping"), "{\"ok\":false,\"error\":\"ping: expects 1 argument, got 0 (usage: ping N)\"}");
    // Only `ping 2` reached its action; the 4 and the missing argument added nothing.
    EXPECT_EQ(ran, 2);
}

}  // namespace
