// The command line: what each flag sets, and that every bad one is refused with a usage message
// and a non-zero exit, by the parser and by the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/services/local_date_time.h"
#include "subprocess.h"

using namespace zg;

namespace {

// Lets the tests pass braced lists. The views point at string literals, which outlive the parsed
// result.
CommandLineResult parse(std::vector<std::string_view> args) { return parse_command_line(args); }

// Covers both ways to give a value, "--seed=42" and "--dt 0.02", then the defaults, then flag
// combinations that are allowed.
TEST(CommandLine, FlagsAndTheirValues) {
    auto r = parse({"--headless", "--script", "a.zs", "--seed=42", "--dt", "0.02", "--clock", "2024-02-29T23:59:30",
                    "--store", "/tmp/x.db"});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.zs");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.frame_time, 0.02);
    // 2024 is a leap year, so 29 February is accepted here; the same day in 2023 is among the
    // refused cases below.
    EXPECT_EQ(o.clock, to_local_seconds(LocalDateTime{2024, 2, 29, 23, 59, 30}));
    EXPECT_EQ(o.store, "/tmp/x.db");
    EXPECT_FALSE(o.memory_store);

    // With no arguments the parse succeeds: a windowed run at 1/60 second per frame, with no seed
    // set.
    auto d = parse({});
    ASSERT_TRUE(d.ok());
    EXPECT_FALSE(d.options.headless);
    EXPECT_DOUBLE_EQ(d.options.frame_time, 1.0 / 60.0);
    EXPECT_FALSE(d.options.seed);
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--memory-store", "--headless"}).options.memory_store);

    // A window size is accepted with --headless only when --render is there too; the refused cases
    // hold the same pair without it.
    auto render = parse({"--headless", "--render", "--window", "360x640"});
    ASSERT_TRUE(render.ok()) << render.error;
    EXPECT_TRUE(render.options.render);
    EXPECT_EQ(render.options.window_width, 360);
    EXPECT_EQ(render.options.window_height, 640);
    // A frame count belongs to the windowed run, so no --headless here. The size not given falls
    // back to 540 by 960.
    auto window = parse({"--frames", "5"});
    ASSERT_TRUE(window.ok()) << window.error;
    EXPECT_EQ(window.options.frames, 5);
    EXPECT_EQ(window.options.window_width, 540);
    EXPECT_EQ(window.options.window_height, 960);
}

// Each row pairs a command line with a part of the message it must produce, so the wording around
// that part may change freely.
TEST(CommandLine, BadFlagsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string_view> args;
        std::string reason;
    };
    // A flag with no value and one with an empty value can differ: "--dt" needs a value, while
    // "--dt=" has one that is out of bounds. "nan" and "inf" read as floating-point numbers and
    // must still be refused. The twenty-digit seed is above the 64-bit maximum of
    // 18,446,744,073,709,551,615.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script"}, "--script needs a value"},
        {{"--dt"}, "--dt needs a value"},
        {{"--dt", "0"}, "--dt must be"},
        {{"--dt", "-0.01"}, "--dt must be"},
        {{"--dt", "2"}, "--dt must be"},
        {{"--dt", "nan"}, "--dt must be"},
        {{"--dt", "inf"}, "--dt must be"},
        {{"--dt", "1/60"}, "--dt must be"},
        {{"--dt="}, "--dt must be"},
        {{"--seed", "-1"}, "--seed must be"},
        {{"--seed", "12x"}, "--seed must be"},
        {{"--seed", "99999999999999999999"}, "--seed must be"},
        {{"--clock", "2023-02-29T00:00:00"}, "--clock must be"},
        {{"--clock", "2024-01-01"}, "--clock must be"},
        {{"--clock", "2024-13-01T00:00:00"}, "--clock must be"},
        {{"--clock", "2024-01-01T24:00:00"}, "--clock must be"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--headless"}, "given twice"},
        {{"--store", "a.db", "--memory-store"}, "exclude each other"},
        {{"--store="}, "--store needs a file path"},
        {{"--render"}, "--render goes with --headless"},
        {{"--headless", "--window", "720x1280"}, "--window needs the window, or --headless --render"},
        {{"--window", "720"}, "--window: window size '720' should be WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "each 64 to 8192"},
        {{"--frames", "0"}, "--frames must be"},
        {{"--frames", "2.5"}, "--frames must be"},
        {{"--headless", "--frames", "3"}, "--frames is for the window"},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        // Joins the arguments so that a failure names the row it came from.
        std::string shown;
        for (auto a : c.args) shown += std::string(a) + " ";
        EXPECT_FALSE(r.ok()) << shown;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << shown << "=> " << r.error;
    }
}

// The built program: usage on standard error and exit code 2 for every bad command line.
TEST(ZorblinProgram, BadCommandLinesExitWithUsage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"}, {"--dt", "0"}, {"--seed", "x"}, {"--clock", "yesterday"}, {"--headless", "extra"}, {"--script"},
    };
    // Taken by value because the program path is put in front; after that args[1] is the first
    // flag under test.
    for (auto args : bad) {
        args.insert(args.begin(), ZG_BINARY);
        // A headless run that started by mistake would read this quit, answer on standard output
        // and exit with 0, failing the checks below.
        test::ProcessResult r = test::run_process(args, "quit\n");
        EXPECT_EQ(r.exit_code, 2) << args[1];
        EXPECT_NE(r.err.find("usage: zorblin"), std::string::npos) << r.err;
        // Looks for the program name followed by a colon, apart from the usage text checked above.
        EXPECT_NE(r.err.find("zorblin: "), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "no replies from a run that never started";
    }
}

// Help that was asked for goes to standard output with exit code 0, unlike the usage text after a
// bad command line, which goes to standard error with 2.
TEST(ZorblinProgram, HelpAndModes) {
    test::ProcessResult help = test::run_process({ZG_BINARY, "--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--memory-store"), std::string::npos);

    // Headless: replies only, nothing said about modes.
    test::ProcessResult headless = test::run_process({ZG_BINARY, "--headless", "--memory-store"}, "quit\n");
    EXPECT_EQ(headless.exit_code, 0);
    // The whole output is compared, so one extra line, such as a banner, would fail the test.
    EXPECT_EQ(headless.out, "{\"ok\":true,\"quit\":true}\n");

    test::ProcessResult missing = test::run_process(
        {ZG_BINARY, "--headless", "--memory-store", "--script", "/nonexistent/x.zs"});
    // The command line itself is valid here, so the unreadable script gives 1 rather than the 2 of
    // a usage error.
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);
}

}  // namespace
