// `zorblin --track-preview N FILE.png`: the command line, the program's answers, and a picture in
// which every kind of thing on the track shows in its own colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/command_line.h"
#include "app/track_preview.h"
#include "content/track_data_loader.h"
#include "subprocess.h"
#include "support/temp_dir.h"

using namespace zg;
namespace fs = std::filesystem;

namespace {

// Checks the track preview at three levels: the parsing of its options, the built program run as a
// child process, and the picture drawn directly in memory. The parser tests need no files. The
// program tests look at exit codes, messages and the start of the written file, while the picture
// test counts pixels of exact colours on tracks from the source tree.
TEST(TrackPreviewCommandLine, TakesANumberAndAFileAndGoesWithDataOnly) {
    std::vector<std::string_view> args = {"--data", "d", "--track-preview", "7", "t.png"};
    const CommandLineResult r = parse_command_line(args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.track_preview, 7);
    EXPECT_EQ(r.options.track_preview_png, "t.png");
    EXPECT_EQ(r.options.data, "d");

    // Each line breaks one rule: a missing file, the number joined with "=", a word for a number,
    // a number below the range, an empty file name, and an option that may not be combined.
    const std::pair<std::vector<std::string_view>, std::string> bad[] = {
        {{"--track-preview", "7"}, "needs a track number and a PNG file"},
        {{"--track-preview=7", "t.png"}, "needs a track number and a PNG file"},
        {{"--track-preview", "seven", "t.png"}, "the track number must be a whole number from 0 to 999"},
        {{"--track-preview", "-1", "t.png"}, "the track number must be"},
        {{"--track-preview", "1", ""}, "needs a PNG file"},
        {{"--headless", "--track-preview", "1", "t.png"}, "--track-preview goes with --data only"},
    };
    for (const auto& [line, reason] : bad) {
        const CommandLineResult b = parse_command_line(line);
        EXPECT_NE(b.error.find(reason), std::string::npos) << reason << " => " << b.error;
    }
}

TEST(TrackPreviewProgram, WritesThePictureOrSaysWhyNot) {
    zg::testing::TempDir dir("zg_track_preview");
    const std::string png = (dir.path / "track.png").string();
    test::ProcessResult ok = test::run_process({ZG_BINARY, "--track-preview", "5", png});
    EXPECT_EQ(ok.exit_code, 0) << ok.err;
    EXPECT_EQ(ok.out, "zorblin: track 5 drawn in " + png + "\n");
    std::ifstream f(png, std::ios::binary);
    // Zeroed first, so a file that is missing or too short fails the comparison below. A PNG
    // begins with one non-text byte and then the letters "PNG", hence the offset of 1.
    char signature[8] = {};
    f.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // 999 is the highest number the parser accepts, so this refusal comes from looking for the
    // track, not from reading the command line.
    test::ProcessResult missing = test::run_process({ZG_BINARY, "--track-preview", "999", png});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("there is no track 999 (the data folder holds tracks 0 to "), std::string::npos)
        << missing.err;

    test::ProcessResult nowhere = test::run_process(
        {ZG_BINARY, "--track-preview", "0", (dir.path / "no" / "such" / "t.png").string()});
    EXPECT_EQ(nowhere.exit_code, 1);
    EXPECT_NE(nowhere.err.find("zorblin: --track-preview: "), std::string::npos) << nowhere.err;

    // The temporary folder exists but holds no game data, so the run stops at units.json.
    test::ProcessResult bad_data = test::run_process(
        {ZG_BINARY, "--data", dir.path.string(), "--track-preview", "0", png});
    EXPECT_EQ(bad_data.exit_code, 1);
    EXPECT_NE(bad_data.err.find("units.json: cannot be read"), std::string::npos) << bad_data.err;
}

// How many pixels of the track's drawing (the legend left out) are exactly each colour.
std::map<uint32_t, int> colour_counts(const PreviewCanvas& c) {
    std::map<uint32_t, int> counts;
    // The legend takes up the bottom rows, so the loop ends that many rows early.
    for (int y = 0; y < c.height() - kTrackPreviewLegendHeight; ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgba8 p = Rgba8::from(c.pixel(x, y));
            // Packed as 0xRRGGBB to match the table in the test below: red 0x2E, green 0xAD and
            // blue 0x4B give 0x2EAD4B. Blended pixels count under their own colours.
            ++counts[(uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b];
        }
    }
    return counts;
}

TEST(TrackPreviewPicture, EveryKindOnTheTrackShowsInItsColour) {
    std::vector<TrackFile> tracks;
    // The loader returns an error text, and an empty one means success.
    ASSERT_EQ(load_tracks(fs::path(ZG_SOURCE_DIR) / "data" / "tracks", tracks), "");
    FontFace font;
    std::string error;
    ASSERT_TRUE(font.load(kTrackPreviewFont, error)) << error;
    // The last track has a bit of everything but a ramp; the first has gates and recruits only.
    const auto last = colour_counts(draw_track_preview(tracks[23], 23, font));
    const auto first = colour_counts(draw_track_preview(tracks[0], 0, font));
    // These must equal the drawing's colours exactly, so a colour changed there has to be changed
    // here too.
    const std::map<std::string, uint32_t> kinds = {
        {"good gate", 0x2EAD4B}, {"bad gate", 0xD23B3B}, {"recruit", 0x3D8BFF}, {"enemy", 0x8E1B22}, {"saw", 0xFF5A36},
        {"switch", 0x39D353},    {"danger", 0xF08A1A},   {"key", 0xFFC300},     {"fence", 0x3FE0F0},
    };
    for (const auto& [name, colour] : kinds) {
        const auto it = last.find(colour);
        // Asking for 20 pixels keeps a few stray ones from passing as a drawn object.
        EXPECT_TRUE(it != last.end() && it->second >= 20) << name;
    }
    for (const char* absent : {"saw", "switch", "danger", "key", "fence", "enemy"}) {
        EXPECT_EQ(first.count(kinds.at(absent)), 0u) << absent << " drawn on a track without one";
    }
    // Shows that the first picture is not simply blank, which would also satisfy the checks for
    // absent colours.
    EXPECT_GT(first.at(kinds.at("good gate")), 20);
}

}  // namespace
