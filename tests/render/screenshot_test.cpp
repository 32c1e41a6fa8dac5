// Screenshots as the automation takes them: requested, written off the frame path, reported
// once written; refused at once for a folder that does not exist; failures reported, not thrown.
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "offscreen_fixture.h"

namespace zg::test {
namespace {

namespace fs = std::filesystem;

// Each test works in its own fresh folder and mostly follows one order: request a picture, draw a
// frame with render(), then flush, and only after that look at the file or at what the callback
// reported. The last test turns this round, drawing first and then saving that frame directly.
class Screenshot : public OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        // The process id keeps test processes running side by side from wiping each other's
        // pictures.
        folder = fs::path(::testing::TempDir()) / ("zg_shots_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The saved picture is the right way up: an object high in the scene is high in the file.
TEST_F(Screenshot, FileIsTheFrameTheRightWayUp) {
    Camera* cam = add_camera();
    add_light();
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {-2, 3, 0});
    const std::string path = (folder / "up.png").string();
    std::string error;
    ASSERT_TRUE(renderer().request_screenshot(path, error)) << error;
    const Image frame = render();
    renderer().flush_screenshots();

    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    // Sizes must match before the loop, which indexes both pictures with the file's width and
    // height.
    ASSERT_EQ(w, frame.width);
    ASSERT_EQ(h, frame.height);
    // Every pixel of the file is the frame's, top row first.
    size_t mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 p = frame.pixel(x, y);
            // Three channels were asked of stbi_load, so a row is w * 3 bytes: with w = 540, pixel
            // (2, 1) starts at byte (540 + 2) * 3 = 1626.
            const unsigned char* q = &png[(size_t(y) * size_t(w) + size_t(x)) * 3];
            mismatches += p.r != q[0] || p.g != q[1] || p.b != q[2];
        }
    EXPECT_EQ(mismatches, 0u);
    const Vec3 box = cam->world_to_screen_point({-2, 3, 0});
    // Screen y grows downwards, so the raised box must land in the upper half; red there tells it
    // from the blue background.
    ASSERT_LT(box.y, h / 2);
    EXPECT_GT(png[(size_t(box.y) * size_t(w) + size_t(box.x)) * 3], 100);
    stbi_image_free(png);
}

TEST_F(Screenshot, SeveralRequestsShareOneFrame) {
    add_camera();
    std::string error;
    std::vector<std::string> written;
    // The callbacks hold `written` by reference and append to it, so its order shows the order of
    // the reports.
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(renderer().request_screenshot((folder / name).string(), error, [&](const ScreenshotResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            written.push_back(fs::path(r.path).filename().string());
        }));
    EXPECT_EQ(renderer().screenshots_pending(), 2u);
    render();
    renderer().flush_screenshots();
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(renderer().screenshots_pending(), 0u);
    EXPECT_EQ(fs::file_size(folder / "a.png"), fs::file_size(folder / "b.png"));
}

TEST_F(Screenshot, BadPathsAreRefusedAtOnce) {
    add_camera();
    std::string error;
    // SetUp made only `folder`, so the picture's parent folder is absent here.
    EXPECT_FALSE(renderer().request_screenshot((folder / "missing" / "x.png").string(), error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(renderer().request_screenshot("", error));
    EXPECT_FALSE(renderer().request_screenshot(folder.string() + "/", error));
    // A refused request must leave nothing queued for a later frame.
    EXPECT_EQ(renderer().screenshots_pending(), 0u);
}

TEST_F(Screenshot, AFolderGoneBeforeTheWriteIsReportedNotThrown) {
    add_camera();
    const fs::path sub = folder / "gone";
    fs::create_directories(sub);
    std::string error;
    ScreenshotResult result;
    // Starts as true so that a callback that never ran fails the check below.
    result.ok = true;
    ASSERT_TRUE(
        renderer().request_screenshot((sub / "x.png").string(), error, [&](const ScreenshotResult& r) { result = r; }));
    // Removed only after the request was accepted, since a missing folder is refused at once; the
    // failure then falls to the write.
    fs::remove_all(sub);
    render();
    renderer().flush_screenshots();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The failed write must not bring the folder back.
    EXPECT_FALSE(fs::exists(sub));
}

TEST_F(Screenshot, SavedNowIsTheLastFrame) {
    add_camera({0, 0, -10}, {0, 1, 0, 1});
    render();
    const std::string path = (folder / "now.png").string();
    std::string error;
    // No flush follows: the file has to be complete when this returns.
    ASSERT_TRUE(renderer().save_screenshot(path, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    // The scene is empty, so even the corner pixel is the camera's green.
    EXPECT_TRUE(near_color({png[0], png[1], png[2], 255}, {0, 255, 0, 255}, 0));
    stbi_image_free(png);
    // No partial file is left beside it.
    EXPECT_FALSE(fs::exists(path + ".part"));
}

}  // namespace
}  // namespace zg::test
