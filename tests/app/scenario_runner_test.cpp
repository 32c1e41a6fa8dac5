// tools/run_scenario.sh: passes a script whose expectations hold, fails with the difference when
// one does not, and notices a game that skips replies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "subprocess.h"

namespace fs = std::filesystem;

namespace {

// Puts a scenario text into a temporary file, runs the shell script on it against the built game,
// and returns the exit code and both outputs. The inner block closes the stream, so the whole text
// is on disk before the child reads it. The file goes once the run has ended.
zg::test::ProcessResult run_script(const std::string& name, const std::string& text) {
    const fs::path script = fs::temp_directory_path() / name;
    {
        std::ofstream f(script);
        f << text;
    }
    auto r = zg::test::run_process({"/bin/bash", ZG_SOURCE_DIR "/tools/run_scenario.sh", ZG_BINARY, script.string()});
    fs::remove(script);
    return r;
}

TEST(ScenarioRunner, PassesAndFails) {
    auto good = run_script("zg_good.zs",
                           "frames 3\n#> {\"ok\":true,\"frames\":3,\"frame\":4}\nbogus\n#> {\"ok\":false}\n");
    EXPECT_EQ(good.exit_code, 0) << good.err;
    EXPECT_NE(good.out.find("ok (2 commands, 2 expectations)"), std::string::npos) << good.out;

    auto bad = run_script("zg_bad.zs", "# a scenario\nframes 3\n#> {\"ok\":true,\"frame\":5}\nquit\n");
    EXPECT_NE(bad.exit_code, 0);
    EXPECT_NE(bad.err.find("zg_bad.zs:3: expectation failed"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("at .frame: expected 5, got 4"), std::string::npos) << bad.err;

    auto broken = run_script("zg_broken.zs", "frames 1\n#> {not json}\n");
    EXPECT_NE(broken.exit_code, 0);
    EXPECT_NE(broken.err.find("not valid JSON"), std::string::npos) << broken.err;
}

}  // namespace
