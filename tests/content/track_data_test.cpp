// The runner's track files: a small track that uses every device, broken one fault at a time, and
// the folder of tracks as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "content/track_checks.h"
#include "content/track_data_loader.h"
#include "support/temp_dir.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A lower floor with a bridge over its gap (lowered by a plate before it), a lane with a bomb, a
// saw, a ramp up to a second floor where the finish is.
const char* kTrack = R"({
  "forward": true,
  "start": [0, 0, 0],
  "obstacle_parent": {"pos": [0, 0, 0]},
  "pieces": [
    {"kind": "floor", "pos": [0, -0.25, 40], "size": [12, 0.5, 100], "colour": "#B9C8D8"},
    {"kind": "floor", "pos": [0, 3.75, 120], "size": [12, 0.5, 40], "colour": "#C9B48F"},
    {"kind": "wall", "pos": [-6.25, 0.6, 40], "size": [0.5, 1.2, 100], "colour": "#56657A"},
    {"kind": "wall", "pos": [6.25, 0.6, 40], "size": [0.5, 1.2, 100], "colour": "#56657A"}
  ],
  "finish": {"pos": [0, 5, 130], "size": [12, 2, 2], "posCenter": [0, 4, 136],
             "props": [{"pos": [-5, 1.5, 0], "size": [0.4, 3, 0.4], "colour": "#F2F2F2"}]},
  "devices": [
    {"id": "lever", "kind": "switch", "pos": [0, 0.05, 20], "size": [3, 0.1, 2], "danger": false,
     "onPick": [{"device": "bridge1", "call": "MergeBridge"}]},
    {"id": "bridge1", "kind": "bridge", "pos": [0, -0.25, 40], "size": [12, 0.5, 10], "triggerDie": "gap1",
     "posRevive": [0, 0, 50]},
    {"id": "gap1", "kind": "trigger", "pos": [0, 0.5, 37], "size": [12, 1, 2], "tagCompare": "Player",
     "onTrigger": [{"device": "bridge1", "call": "Die"}]},
    {"id": "fuse", "kind": "trigger", "pos": [-3.5, 1, 60], "size": [4, 2, 1], "tagCompare": "Player",
     "onTrigger": [{"device": "bomb1", "call": "Explosive"}, {"device": "key1", "call": "DropKey"},
                   {"device": "fence1", "call": "Flicker"}]},
    {"id": "bomb1", "kind": "bomb", "pos": [-3.5, 0.5, 63], "size": [1, 1, 1], "half": true, "lotOf": false,
     "explode": true},
    {"id": "saw", "kind": "obstacle", "pos": [3, 0.75, 70], "size": [4, 1.5, 1], "angle": [0, 15, 0],
     "isCollision": false},
    {"id": "ramp1", "kind": "ramp", "pos": [0, 0.3, 85], "size": [12, 0.6, 3], "posTo": [0, 4, 110], "flyUp": true}
  ],
  "localObjOnMap": [
    {"kind": "recruit", "pos": [0, 0, 10], "angle": [0, 180, 0]},
    {"kind": "enemy", "pos": [0, 0, 75]}
  ],
  "boards": [
    {"operation": "add", "count": 5, "pos": [-2.5, 0, 30]},
    {"operation": "subtract", "count": 2, "pos": [2.5, 0, 30]},
    {"operation": "multiply", "count": 2, "pos": [0, 4, 115]}
  ],
  "keys": [{"id": "key1", "pos": [0, 1, 65]}],
  "fences": [{"id": "fence1", "pos": [3, 0, 72]}]
})";

// The text is handed over directly, and the path serves to label errors, which is why the expected
// messages begin with it. An empty result means the track was accepted.
std::string parse(const std::string& text, TrackFile& out) { return parse_track_data(text, "data/tracks/t.json", out); }

// The small track run backward: its floor reaches back to where the chasers appear, and its
// standing enemy goes unless asked to stay.
void make_backward(json& d, bool drop_enemy = true) {
    d["forward"] = false;
    // Centre 20 with length 140 covers z -50 to 90, where the original floor began at -10. The far
    // end stays put, and the floor now includes z -35, where the chasers appear.
    d["pieces"][0]["pos"][2] = 20;
    d["pieces"][0]["size"][2] = 140;
    // Entry 1 is the enemy; the recruit at entry 0 stays.
    if (drop_enemy) d["localObjOnMap"].erase(1);
}

TEST(TrackFile, ABackwardTrackMayHaveAGateOnTheWayToItsLastStand) {
    // The squad moves from the finish (z 130) to the stand (z 136) and takes what stands between.
    json doc = json::parse(kTrack);
    make_backward(doc);
    // 135 lies between the finish at 130 and the stand at 136. On a forward track the same gate is
    // refused as beyond the finish.
    doc["boards"][2]["pos"][2] = 135;
    TrackFile t;
    ASSERT_EQ(parse(doc.dump(), t), "");
    EXPECT_FALSE(t.data.forward);
    EXPECT_FLOAT_EQ(t.data.boards[2].localPos.z, 135.0f);
}

TEST(TrackFile, SmallTrackLoadsIntoTheRecordAndTheTemplate) {
    TrackFile t;
    ASSERT_EQ(parse(kTrack, t), "");
    EXPECT_TRUE(t.data.forward);
    ASSERT_EQ(t.data.boards.size(), 3u);
    EXPECT_EQ(t.data.boards[1].calculator, Calculator::Subtraction);
    EXPECT_EQ(t.data.boards[1].count, 2);
    EXPECT_FLOAT_EQ(t.data.boards[1].localPos.x, 2.5f);
    ASSERT_EQ(t.data.localObjOnMap.size(), 2u);
    // Recruits and enemies carry no operation in the file; the loader records them as an addition
    // and a subtraction.
    EXPECT_EQ(t.data.localObjOnMap[0].calculator, Calculator::Addition);
    EXPECT_FLOAT_EQ(t.data.localObjOnMap[0].localAngle.y, 180.0f);
    EXPECT_EQ(t.data.localObjOnMap[1].calculator, Calculator::Subtraction);
    EXPECT_EQ(t.data.keys.size(), 1u);
    EXPECT_EQ(t.fence_ids, std::vector<std::string>{"fence1"});

    // The bridge is kept as its index in the device list, here the second entry.
    ASSERT_EQ(t.bridge, 1);
    // The id "gap1" has become index 2. It is listed after the bridge that names it, so references
    // to later devices must resolve too.
    EXPECT_EQ(t.devices[1].triggerDie, 2);
    const TrackDevice& fuse = t.devices[3];
    ASSERT_EQ(fuse.actions.size(), 3u);
    EXPECT_EQ(fuse.actions[0].target, TrackTargetKind::Device);
    // "bomb1" is the fifth device, hence index 4.
    EXPECT_EQ(fuse.actions[0].index, 4);
    EXPECT_EQ(fuse.actions[0].call, TrackCall::Explosive);
    // Keys and fences share the id space with devices, so the target kind is needed to tell which
    // list an action's index belongs to.
    EXPECT_EQ(fuse.actions[1].target, TrackTargetKind::Key);
    EXPECT_EQ(fuse.actions[2].target, TrackTargetKind::Fence);
    EXPECT_EQ(fuse.actions[2].call, TrackCall::Flicker);
    // The second piece is "#C9B48F"; its red byte 0xC9 is 201, which gives 201 / 255, about 0.79.
    EXPECT_FLOAT_EQ(t.pieces[1].colour.r, 0xC9 / 255.0f);
    EXPECT_FLOAT_EQ(t.finish.posCenter.z, 136.0f);
}

// One fault: damage edits a copy of the good track, and error is matched as the beginning of the
// message. A case can therefore stop before wording it does not want to fix.
struct Broken {
    const char* what;
    std::function<void(json&)> damage;
    const char* error;  // after "data/tracks/t.json: "
};

TEST(TrackFile, EachFaultNamesTheFieldAndLeavesTheTrackAsItWas) {
    const std::vector<Broken> cases = {
        // Fields.
        {"direction missing", [](json& d) { d.erase("forward"); }, "forward: missing"},
        {"coordinate as text", [](json& d) { d["boards"][0]["pos"][1] = "0"; },
         "boards[0].pos[1]: must be a number, not string"},
        {"two coordinates", [](json& d) { d["boards"][0]["pos"].erase(2); },
         "boards[0].pos: holds 2 entries; it must hold exactly 3"},
        {"coordinate far off", [](json& d) { d["finish"]["pos"][2] = 1e30; },
         "finish.pos[2]: 1e+30 is out of range (-2000 to 2000)"},
        {"flat box", [](json& d) { d["pieces"][0]["size"][1] = 0; }, "pieces[0].size[1]: 0 is out of range"},
        {"unknown operation", [](json& d) { d["boards"][0]["operation"] = "times"; },
         "boards[0].operation: \"times\" is not one of \"add\", \"subtract\", \"multiply\", \"divide\""},
        {"division by zero",
         [](json& d) {
             // The whole gate is replaced because the allowed count depends on the operation.
             // Changing only the operation would leave count 2, which is a legal divisor.
             d["boards"][1] = {{"operation", "divide"}, {"count", 0}, {"pos", {2.5, 0, 30}}};
         },
         "boards[1].count: 0 is out of range (1 to 10)"},
        {"an x3 gate only doubles", [](json& d) { d["boards"][2]["count"] = 3; },
         "boards[2].count: 3 is out of range (2 to 2)"},
        {"a count on a recruit", [](json& d) { d["localObjOnMap"][0]["count"] = 1; },
         "localObjOnMap[0].count: unknown field"},
        {"bad colour", [](json& d) { d["pieces"][0]["colour"] = "#12345"; },
         "pieces[0].colour: \"#12345\" is not a colour (\"#RRGGBB\", hex digits)"},
        {"unknown device kind", [](json& d) { d["devices"][5]["kind"] = "laser"; },
         "devices[5].kind: \"laser\" is not"},
        {"a bomb's field on an obstacle", [](json& d) { d["devices"][5]["half"] = true; },
         "devices[5].half: unknown field"},
        {"trigger on an unknown tag", [](json& d) { d["devices"][3]["tagCompare"] = "Finish"; },
         "devices[3].tagCompare: \"Finish\" is not one of"},
        {"id with a space", [](json& d) { d["devices"][5]["id"] = "a saw"; }, "devices[5].id: \"a saw\" is not an id"},
        {"empty action list", [](json& d) { d["devices"][0]["onPick"] = json::array(); },
         "devices[0].onPick: holds 0 entries; it must hold 1 to 8"},
        // Ids and actions.
        {"device id twice", [](json& d) { d["devices"][1]["id"] = "lever"; },
         "devices[1].id: \"lever\" is already the id of devices[0]"},
        {"key takes a device's id", [](json& d) { d["keys"][0]["id"] = "saw"; },
         "keys[0].id: \"saw\" is already the id of devices[5]"},
        {"action on nothing", [](json& d) { d["devices"][3]["onTrigger"][0]["device"] = "bomb9"; },
         "devices[3].onTrigger[0].device: no device, key or fence has the id \"bomb9\""},
        {"a bomb's call on a key", [](json& d) { d["devices"][3]["onTrigger"][1]["call"] = "Explosive"; },
         "devices[3].onTrigger[1].call: \"Explosive\" is not an operation of the key \"key1\" (it has DropKey)"},
        {"a call on an obstacle", [](json& d) { d["devices"][3]["onTrigger"][0]["device"] = "saw"; },
         "devices[3].onTrigger[0].call: \"Explosive\" is not an operation of the obstacle \"saw\" (it has no "
         "operation an action can call)"},
        // The bridge.
        {"nothing lowers the bridge",
         [](json& d) {
             // The plate keeps one valid action, just not one on the bridge. Emptying the list
             // instead would break the rule that it holds 1 to 8 entries.
             d["devices"][0]["onPick"][0] = {{"device", "fence1"}, {"call", "Flicker"}};
         },
         "devices[1]: nothing before its gap lowers the bridge \"bridge1\""},
        {"the switch is past the gap", [](json& d) { d["devices"][0]["pos"][2] = 50; },
         "devices[1]: nothing before its gap lowers the bridge \"bridge1\""},
        {"the gap is harmless",
         [](json& d) {
             // The gap still refers to a real fence and a call it has, so the only thing wrong is
             // that falling in no longer kills.
             d["devices"][2]["onTrigger"][0] = {{"device", "fence1"}, {"call", "Flicker"}};
         },
         "devices[1].triggerDie: the trigger \"gap1\" does not call Die on the bridge \"bridge1\""},
        {"the gap is a switch", [](json& d) { d["devices"][1]["triggerDie"] = "lever"; },
         "devices[1].triggerDie: \"lever\" is not a trigger"},
        {"the gap fires on members", [](json& d) { d["devices"][2]["tagCompare"] = "ally"; },
         "devices[1].triggerDie: the gap \"gap1\" must fire on \"Player\""},
        {"another trigger kills",
         [](json& d) {
             // Added as a fourth action on the fuse, within the limit of 8, so the list length is
             // not at fault.
             d["devices"][3]["onTrigger"].push_back({{"device", "bridge1"}, {"call", "Die"}});
         },
         "devices[3]: calls Die on the bridge \"bridge1\", which only its gap \"gap1\" may do"},
        {"two bridges",
         [](json& d) {
             // The small track has seven devices, 0 to 6, so the copy lands at index 7, the one
             // named in the error.
             d["devices"].push_back(d["devices"][1]);
             // Without a new id the copy would also break the rule against using an id twice.
             d["devices"][7]["id"] = "b2";
         },
         "devices[7]: a track has one bridge at most"},
        {"revived over the gap", [](json& d) { d["devices"][1]["posRevive"][2] = 44; },
         "devices[1].posRevive: z 44 is not beyond the bridge (z 45)"},
        // Bombs and ramps.
        {"a bomb nothing fires", [](json& d) { d["devices"][3]["onTrigger"].erase(0); },
         "devices[4]: the bomb \"bomb1\" is fired by no trigger or switch"},
        {"a bomb fired for every member", [](json& d) { d["devices"][3]["tagCompare"] = "ally"; },
         "devices[3].tagCompare: \"ally\" fires once for each that enters"},
        {"lotOf without half",
         [](json& d) {
             // Both flags are set explicitly so that lotOf stands without half. The expected text
             // ends after the field name and leaves the explanation open.
             d["devices"][4]["half"] = false;
             d["devices"][4]["lotOf"] = true;
         },
         "devices[4].lotOf: "},
        {"a ramp into thin air", [](json& d) { d["devices"][6]["posTo"][2] = 88; },
         "devices[6].posTo: y 4 floats above the floor under it (its top is at 0)"},
        {"a ramp down that lands higher", [](json& d) { d["devices"][6]["flyUp"] = false; },
         "devices[6].posTo: y 4 is not below the ramp's foot (y 0) though flyUp is not set"},
        // Where things stand.
        {"start in the air", [](json& d) { d["start"][1] = 2; },
         "start: y 2 floats above the floor under it (its top is at 0)"},
        {"start off the track", [](json& d) { d["start"][2] = -20; }, "start: (0, 0, -20) stands over no floor"},
        {"backward with no room for chasers", [](json& d) { d["forward"] = false; },
         "start: a backward track's floor must reach 35 units behind the start, where the chasers appear (z = -35)"},
        {"no wall on the left", [](json& d) { d["pieces"].erase(2); },
         "pieces: no wall bounds the squad on the left (x < 0)"},
        {"recruit outside the lanes",
         [](json& d) {
             // The original floor is 12 wide and ends at x 6. Widening it to 20 puts floor under x
             // 8, so the playable width is the only rule broken.
             d["pieces"][0]["size"][0] = 20;
             d["localObjOnMap"][0]["pos"][0] = 8;
         },
         "localObjOnMap[0].pos: x 8 is outside the playable width (-6 to 6)"},
        {"gate past the finish", [](json& d) { d["boards"][2]["pos"][2] = 135; },
         "boards[2].pos: z 135 is beyond the finish (z 130)"},
        {"backward: a gate past the last stand",
         [](json& d) {
             // Made backward first, so the limit is the stand at 136 and not the finish at 130;
             // 137 is just past it.
             make_backward(d);
             d["boards"][2]["pos"][2] = 137;
         },
         "boards[2].pos: z 137 is beyond the last stand (z 136)"},
        {"backward: a standing enemy", [](json& d) { make_backward(d, false); },
         "localObjOnMap[1].kind: a backward track holds no standing enemy"},
        {"key out of reach", [](json& d) { d["keys"][0]["pos"][1] = 5; },
         "keys[0].pos: y 5 floats above the floor under it (its top is at 0)"},
        // Gate rows.
        {"row split in the list", [](json& d) { std::swap(d["boards"][1], d["boards"][2]); },
         "boards[2].pos: at the depth of boards[0], so it must be listed next to it"},
        {"three gates in a row",
         [](json& d) {
             // Gates at x -5, 0 and 5 are 5 apart, more than the 4 that adjacent gates need, so
             // only their number is wrong.
             d["boards"][0]["pos"][0] = -5, d["boards"][1]["pos"][0] = 0;
             // Inserted at index 2, right after its row mates. At the end of the list it would
             // also break the rule that a row is listed together.
             d["boards"].insert(d["boards"].begin() + 2,
                                json::object({{"operation", "add"}, {"count", 1}, {"pos", {5, 0, 30}}}));
         },
         "boards[2].pos: a row holds two gates at most"},
        {"gates overlapping", [](json& d) { d["boards"][1]["pos"][0] = 0; },
         "boards[1].pos: less than 4 across from boards[0] beside it"},
    };
    const json good = json::parse(kTrack);
    for (const Broken& c : cases) {
        // Each case damages its own copy, so faults do not add up from one case to the next.
        json doc = good;
        c.damage(doc);
        TrackFile out;
        // The small track starts at x 0, so a 9 that survives shows that the failed parse wrote
        // nothing to the start.
        out.start = {9, 9, 9};
        const std::string error = parse(doc.dump(), out);
        const std::string expected = std::string("data/tracks/t.json: ") + c.error;
        // rfind with position 0 can match only at the very beginning, which makes this a test for
        // a prefix.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << c.what << "\n  got: " << error;
        EXPECT_FLOAT_EQ(out.start.x, 9.0f) << c.what;
    }
}

// Each test in a folder of its own: the tests of a program run side by side under CTest.
class TrackFolder : public testing::Test {
public:
    // Clears the folder before filling it with the minimum number of good tracks. The fault test
    // calls this again before each case to undo the previous one.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (size_t i = 0; i < kMinTrackCount; ++i) write(track_file_name(i), kTrack);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    std::string load(std::vector<TrackFile>& out) const { return load_tracks(dir, out); }

    // Declared before dir, which is initialised from its path; members are initialised in
    // declaration order, so swapping the two would read an unbuilt object.
    zg::testing::TempDir scratch{"zg_track_folder"};
    fs::path dir = scratch.path;
};

TEST_F(TrackFolder, LoadsEveryTrackInIndexOrder) {
    json backward = json::parse(kTrack);
    make_backward(backward);
    // Only track 3 is backward, so its place in the result shows that tracks come back by number
    // and not in whatever order the folder lists them.
    write(track_file_name(3), backward.dump());
    write(".track_03.json.swp", "not a track");  // an editor's file is not read
    std::vector<TrackFile> tracks;
    ASSERT_EQ(load(tracks), "");
    ASSERT_EQ(tracks.size(), kMinTrackCount);
    EXPECT_FALSE(tracks[3].data.forward);
    EXPECT_TRUE(tracks[4].data.forward);
}

TEST_F(TrackFolder, GapsStrayFilesTooFewTracksAndBadTracksStopTheLoad) {
    // Removing track_02 also leaves just five files, yet the gap is what must be reported. Only
    // removing the last track, which leaves no gap, gives the error about the count.
    const struct {
        const char* what;
        std::function<void(const TrackFolder&)> change;
        std::string error;  // after "<folder>/"
    } cases[] = {
        {"a gap", [](const TrackFolder& f) { fs::remove(f.dir / "track_02.json"); },
         "track_02.json: missing (tracks are numbered from track_00.json with no gap, and track_03.json exists)"},
        {"a name that is not a track's", [](const TrackFolder& f) { f.write("track_6.json", kTrack); },
         "track_6.json: not a track file"},
        {"a stray file", [](const TrackFolder& f) { f.write("notes.txt", ""); }, "notes.txt: not a track file"},
        {"too few", [](const TrackFolder& f) { fs::remove(f.dir / "track_05.json"); },
         "*holds 5 tracks; it must hold 6 to 1000"},
        {"a bad track", [](const TrackFolder& f) { f.write("track_04.json", "{\"forward\": true}"); },
         "track_04.json: start: missing"},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change(*this);
        // Starts with one element so that a failed load shows itself by leaving the list alone:
        // the size must stay 1, neither cleared nor partly filled.
        std::vector<TrackFile> tracks(1);
        const std::string error = load(tracks);
        // A leading star marks an error about the folder itself, "<folder>: holds 5 tracks"; the
        // others name a file inside it, "<folder>/track_02.json: missing". The star is cut off
        // before comparing.
        const std::string expected = c.error[0] == '*' ? dir.string() + ": " + c.error.substr(1)
                                                       : (dir / c.error).string();
        EXPECT_EQ(error.rfind(expected, 0), 0u) << c.what << "\n  got: " << error;
        EXPECT_EQ(tracks.size(), 1u) << c.what;
    }
    // With the folder gone altogether, the error names the folder and not a track.
    fs::remove_all(dir);
    std::vector<TrackFile> tracks;
    EXPECT_EQ(load(tracks).rfind(dir.string() + ": cannot be read", 0), 0u);
}

}  // namespace

namespace {

// The squad's box width with n members: 1.2 a column of the running formation.
float squad_width(int32_t n) {
    // Integer arithmetic: 5 members give 1 + 1 + 1 = 3 columns, 3.6 wide, and 10 give 3 + 1 = 4
    // columns, 4.8 wide. The width stops growing at 7 columns, 8.4, reached with 17 members.
    int32_t cols = n <= 1 ? 1 : n <= 4 ? 2 : n / 3 + 1 + (n % 3 == 2 ? 1 : 0);
    return 1.2f * static_cast<float>(std::min(cols, 7));
}

// A player who never touches the joystick: the squad runs along x = 0 and meets every gate,
// recruit and enemy its box overlaps, in running order (a gate panel is 4 wide, a figure 1).
int32_t straight_run(const TrackFile& t) {
    // what points into the track passed in, so sorting moves only these small entries and the
    // records stay where they are.
    struct Meet {
        float z;
        const InforObject* what;
        bool gate;
    };
    std::vector<Meet> meets;
    for (const InforObject& b : t.data.boards) meets.push_back({b.localPos.z, &b, true});
    for (const InforObject& o : t.data.localObjOnMap) meets.push_back({o.localPos.z, &o, false});
    // Stability matters at equal depth: the gates of a row keep their order in the file, so the
    // first listed is met first, and gates come before figures because they were added first.
    std::stable_sort(meets.begin(), meets.end(), [](const Meet& a, const Meet& b) { return a.z < b.z; });
    int32_t n = 1;
    // Far behind any track, so the first gate is never mistaken for the second of a row.
    float row_z = -1e9f;
    for (const Meet& m : meets) {
        // Half the squad plus half of what it meets. A single member reaches 0.6 + 2 = 2.6 to a
        // gate's centre and 0.6 + 0.5 = 1.1 to a figure's, and the reach changes with n along the
        // way.
        const float reach = squad_width(n) / 2 + (m.gate ? 2.0f : 0.5f);
        // Edges that merely touch do not count. A gate skipped here leaves row_z alone, so its
        // neighbour can still be taken.
        if (std::abs(m.what->localPos.x) >= reach) continue;
        if (!m.gate) {
            n += m.what->calculator == Calculator::Addition ? 1 : -1;
        } else if (std::abs(m.z - row_z) >= 0.01f) {  // the other gate of a row sinks with the first
            row_z = m.z;
            const int32_t k = m.what->count;
            switch (m.what->calculator) {
                case Calculator::Addition: n += k; break;
                case Calculator::Subtraction: n -= k; break;
                // Doubles whatever the count says, in line with the loader, which accepts only 2
                // for a multiply gate.
                case Calculator::Multiplication: n *= 2; break;
                // Takes away one k-th of the squad, rounded down, or everyone when that share is
                // 0: 10 members at k = 3 lose 3 and leave 7, while 2 members lose both. k must not
                // be 0, which the loader's range of 1 to 10 ensures.
                case Calculator::Division: n -= n / k == 0 ? n : n / k; break;
            }
        }
        // Stops at once, so recruits further on cannot bring a lost squad back.
        if (n <= 0) return 0;
    }
    return n;
}

class ShippedTracks : public testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so the tests do not run on an
    // empty list.
    void SetUp() override { ASSERT_EQ(load_tracks(fs::path(ZG_SOURCE_DIR) / "data" / "tracks", tracks), ""); }
    std::vector<TrackFile> tracks;
};

}  // namespace

TEST_F(ShippedTracks, TheFirstTrackIsFinishedWithoutSteering) {
    // Also makes the fixed indices 0 to 4 below valid.
    ASSERT_GE(tracks.size(), 24u);
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(tracks[i].data.forward) << "track " << i << " teaches";
    // Nothing on the first track but gates, recruits and enemies, all met on the centre line.
    EXPECT_TRUE(tracks[0].devices.empty());
    EXPECT_GE(straight_run(tracks[0]), 5);
}

TEST_F(ShippedTracks, EveryLastStandHasAGateThatEveryWayToItsCentreCrosses) {
    // The final wave leaves one member of any squad; the stand's gate is what it brings beyond
    // that. The squad moves straight from where it touched the finish (x -6 to 6) to posCenter.
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TrackFile& t = tracks[i];
        // Forward tracks have no last stand to check.
        if (t.data.forward) continue;
        const zg::Vec3 from = t.finish.pos, to = t.finish.posCenter;
        int crossed = 0;
        for (const InforObject& b : t.data.boards) {
            const zg::Vec3 p = b.localPos;
            // Keeps addition gates past the finish and no further than the centre. If both were at
            // the same z, no gate would get through, so the division below never has a zero
            // divisor.
            if (p.z <= from.z || p.z > to.z || b.calculator != Calculator::Addition) continue;
            // Where a squad that touched the finish at its edge is when it reaches the gate.
            const float share = (to.z - p.z) / (to.z - from.z);
            // The sideways spread shrinks to nothing towards the centre. With the finish at 130,
            // the stand at 136 and a gate at 135, the share is 1/6 and the spread 1, so the gate
            // may sit less than 0.8 off centre. The limit of 1.8 stays just inside the 2 units a
            // panel reaches to each side.
            if (std::abs(p.x - to.x) + share * kTrackPlayableHalfWidth < 1.8f) ++crossed;
        }
        // Exactly one: none would leave the squad without its gain, and a second would add more
        // than the stand is meant to give.
        EXPECT_EQ(crossed, 1) << "track " << i;
    }
}

TEST_F(ShippedTracks, EveryHazardAndDeviceIsOnAtLeastTwoTracks) {
    std::map<std::string, int> tracks_with;
    for (const TrackFile& t : tracks) {
        // A set, so a feature used many times on one track still counts as one track.
        std::set<std::string> here;
        if (!t.data.forward) here.insert("backward");
        if (!t.data.keys.empty()) here.insert("key");
        if (!t.data.fences.empty()) here.insert("fence");
        for (const InforObject& o : t.data.localObjOnMap)
            here.insert(o.calculator == Calculator::Addition ? "recruit" : "enemy");
        for (const InforObject& b : t.data.boards) here.insert("gate " + std::to_string(int(b.calculator)));
        for (const TrackDevice& d : t.devices) {
            // Kinds, operations and calls are labelled by their numeric value, so the labels
            // wanted below must use the same words and numbers.
            here.insert("device " + std::to_string(int(d.kind)));
            if (d.kind == TrackDeviceKind::Obstacle) here.insert(d.isCollision ? "harmless obstacle" : "saw");
            if (d.kind == TrackDeviceKind::Ramp) here.insert(d.flyUp ? "ramp up" : "ramp down");
            if (d.kind == TrackDeviceKind::Switch && d.danger) here.insert("danger switch");
            if (d.kind == TrackDeviceKind::Bomb && d.lotOf) here.insert("lotOf bomb");
            for (const TrackAction& a : d.actions) here.insert("call " + std::to_string(int(a.call)));
        }
        // A feature seen for the first time starts from the 0 that the map creates for it.
        for (const std::string& s : here) ++tracks_with[s];
    }
    std::vector<std::string> wanted = {"backward",  "key",     "fence",     "recruit",           "enemy",
                                       "saw",       "ramp up", "ramp down", "harmless obstacle", "danger switch",
                                       "lotOf bomb"};
    // Values 0 to 3 are the four gate operations, and the next loop covers the six device kinds in
    // the same way.
    for (int i = 0; i < 4; ++i) wanted.push_back("gate " + std::to_string(i));
    for (int i = 0; i < 6; ++i) wanted.push_back("device " + std::to_string(i));
    for (int i = 0; i < 6; ++i) {
        // RemoveA is the one call that shipped tracks are not required to use.
        if (i != int(TrackCall::RemoveA)) wanted.push_back("call " + std::to_string(i));
    }
    // A feature found on no track reads as 0 here and fails with its label printed, so a label
    // misspelt in the list fails as well and does not pass unnoticed.
    for (const std::string& w : wanted) EXPECT_GE(tracks_with[w], 2) << w;
}
