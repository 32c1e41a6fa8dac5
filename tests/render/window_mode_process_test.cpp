// The built game with a picture: `--headless --render` screenshots checked pixel by pixel, bad
// screenshot paths refused or reported with the file left alone, and the window path (on SDL's
// offscreen driver, as CI runs it) started, driven by a script and quit cleanly; with no display
// at all, one message that says how to run headless.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/demo_scene.h"
#include "app/session_fixture.h"
#include "app/subprocess.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/rgba8.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"

namespace zg::test {
namespace {

namespace fs = std::filesystem;

const EnvChanges kOffscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

std::string file_bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    explicit Png(const std::string& path) {
        int n = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3)) {
            rgb.assign(data, data + size_t(width) * size_t(height) * 3);
            stbi_image_free(data);
        }
    }
    bool loaded() const { return !rgb.empty(); }
    Rgba8 at(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

::testing::AssertionResult near(const Rgba8& got, const Color& want, int tolerance) {
    const Rgba8 w = Rgba8::from(want);
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, w.r) || off(got.g, w.g) || off(got.b, w.b))
        return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                             << "), want (" << int(w.r) << ", " << int(w.g) << ", " << int(w.b) << ")";
    return ::testing::AssertionSuccess();
}

// Where the demo puts things on a 540 x 960 screen, asked of the demo scene itself.
struct DemoLayout {
    Vec2 spinner;
    UiRect title;  // screen pixels
    Vec2 panel_inside;
    DemoLayout() {
        DrivenGame g;
        g.engine().set_screen_size(540, 960);
        const Vec3 s = Camera::main(g.engine())->world_to_screen_point(kDemoSpinnerPosition);
        spinner = {s.x, s.y};
        const float scale = 0.5f;  // 540 pixels for the canvas's 1080 units
        const UiRect t = g.engine().find("Canvas/Title")->get_component<RectTransform>()->canvas_rect();
        title = {t.x * scale, t.y * scale, t.w * scale, t.h * scale};
        const UiRect p = g.engine().find("Canvas/Panel")->get_component<RectTransform>()->canvas_rect();
        panel_inside = {(p.x + 30) * scale, (p.y + p.h - 30) * scale};
    }
};

TEST(RenderedScreenshot, TheDemoIsDrawnWhereTheSceneSaysItIs) {
    zg::testing::TempDir dir("zg_window_mode");
    const std::string shot = dir.file("demo.png");
    ProcessResult r = run_process({ZG_BINARY, "--headless", "--render", "--demo", "--memory-store", "--seed", "1"},
                                  "frames 2\nscreenshot " + shot + "\nquit\n", kOffscreen);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto replies = lines_of(r.out);
    ASSERT_EQ(replies.size(), 3u) << r.out;
    EXPECT_EQ(replies[1], R"({"ok":true,"file":")" + shot + R"(","width":540,"height":960})");

    Png png(shot);
    ASSERT_TRUE(png.loaded()) << shot;
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    const DemoLayout at;
    // The sky: the camera's clear colour, untouched by fog, in both top corners.
    EXPECT_TRUE(near(png.at(2, 2), kDemoSkyColor, 1));
    EXPECT_TRUE(near(png.at(537, 2), kDemoSkyColor, 1));
    // The spinning crate at its projected centre: lit orange (red well above green, green well above blue).
    const Rgba8 crate = png.at(int(at.spinner.x), int(at.spinner.y));
    EXPECT_GT(crate.r, 150) << int(crate.r) << "," << int(crate.g) << "," << int(crate.b);
    EXPECT_GT(crate.r, crate.g * 1.3);
    EXPECT_GT(crate.g, crate.b * 2);
    // The title's white letters over the sky: some of its box, but far from all of it.
    int white = 0, total = 0;
    for (int y = int(at.title.y); y < int(at.title.y + at.title.h); ++y)
        for (int x = int(at.title.x); x < int(at.title.x + at.title.w); ++x, ++total) {
            const Rgba8 p = png.at(x, y);
            white += p.r > 235 && p.g > 235 && p.b > 235;
        }
    EXPECT_GT(white, 300) << "no text drawn in the title's box";
    EXPECT_LT(white, total / 2);
    // The panel: dark blue over the meadow.
    const Rgba8 panel = png.at(int(at.panel_inside.x), int(at.panel_inside.y));
    EXPECT_LT(panel.r, 70);
    EXPECT_LT(panel.g, 80);
    EXPECT_GT(panel.b, panel.r);
}

TEST(RenderedScreenshot, BadPathsAreRefusedOrReportedAndTouchNothing) {
    zg::testing::TempDir dir("zg_window_mode");
    fs::create_directory(dir.path / "folder");
    const std::string kept = dir.file("kept.png");
    { std::ofstream(kept) << "an earlier picture"; }
    fs::create_directory(kept + ".part");  // where the new file would be written first
    const std::string spaced = dir.file("with space.png");
    const std::string script = "screenshot " + dir.file("missing/x.png") + "\n" +  // refused: no such folder
                               "screenshot " + dir.file("folder") + "/\n" +        // refused: a folder's name
                               "screenshot " + dir.file("folder") + "\n" +  // written, then cannot replace a folder
                               "screenshot " + kept + "\n" +                // cannot be written
                               "screenshot \"" + spaced + "\"\n" + "quit\n";
    ProcessResult r = run_process({ZG_BINARY, "--headless", "--render", "--demo", "--memory-store"}, script,
                                  kOffscreen);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto replies = lines_of(r.out);
    ASSERT_EQ(replies.size(), 6u) << r.out;
    const char* reasons[] = {"does not exist", "names a folder", "cannot rename", "cannot write"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(replies[size_t(i)].rfind(R"({"ok":false,"error":"screenshot: )", 0), 0u) << replies[size_t(i)];
        EXPECT_NE(replies[size_t(i)].find(reasons[i]), std::string::npos) << replies[size_t(i)];
    }
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
    EXPECT_TRUE(fs::is_directory(dir.path / "folder"));
    EXPECT_TRUE(fs::is_empty(dir.path / "folder"));
    EXPECT_FALSE(fs::exists(dir.file("folder.part")));
    EXPECT_EQ(file_bytes(kept), "an earlier picture");
    EXPECT_EQ(replies[4].rfind(R"({"ok":true)", 0), 0u) << replies[4];
    EXPECT_TRUE(Png(spaced).loaded());
}

TEST(WindowMode, AScriptDrivesTheWindowThenQuitIsClean) {
    zg::testing::TempDir dir("zg_window_mode");
    const std::string shot = dir.file("window.png");
    const std::string script = dir.file("drive.zs");
    {
        std::ofstream f(script);
        f << "frames 3\n#> {\"ok\":true,\"frames\":3,\"frame\":4}\n"
          << "tap btn_start\n#> {\"ok\":true,\"frame\":6}\n"
          << "screenshot " << shot << "\n#> {\"ok\":true,\"width\":360,\"height\":640}\n"
          << "state demo\n#> {\"state\":{\"taps\":1}}\n"
          << "quit\n";
    }
    ProcessResult r = run_process(
        {ZG_BINARY, "--demo", "--memory-store", "--window", "360x640", "--expect", "--script", script}, "", kOffscreen);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(lines_of(r.out).size(), 5u) << r.out;
    EXPECT_NE(r.err.find("5 commands, 4 expectations, 0 failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("window: first frame drawn"), std::string::npos) << r.err;
    Png png(shot);
    ASSERT_TRUE(png.loaded());
    EXPECT_EQ(png.width, 360);
    EXPECT_TRUE(near(png.at(1, 1), kDemoSkyColor, 1));
}

TEST(WindowMode, RunsOnRealTimeUntilItsFrameLimit) {
    ProcessResult r = run_process({ZG_BINARY, "--memory-store", "--frames", "30"}, "frames 5\n", kOffscreen);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "") << "the window reads no commands without a script";
    EXPECT_NE(r.err.find("window: offscreen"), std::string::npos) << r.err;
}

TEST(WindowMode, NoDisplaySaysHowToRunHeadless) {
    ProcessResult r = run_process({ZG_BINARY, "--memory-store"}, "",
                                  {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    const auto said = lines_of(r.err);
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_EQ(said[0].rfind("zorblin: no display available", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("--headless"), std::string::npos) << said[0];
}

}  // namespace
}  // namespace zg::test
