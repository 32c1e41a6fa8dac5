// The shipped tracks built into scenes from their files and run headless: the squad starts on
// the track, runs it to the finish, and each kind of device acts as its file wires it.
#include <algorithm>
#include <filesystem>

#include "content/track_builder.h"
#include "content/track_data_loader.h"
#include "platform/anim/animator.h"
#include "platform/scene3d/mesh_renderer.h"
#include "runner/Run_Bomb.h"
#include "runner/Run_FlySlope.h"
#include "runner/Run_Key.h"
#include "runner/Run_Obstacle.h"
#include "runner/Run_Switch.h"
#include "runner/runner_fixture.h"
#include "ui/LuckyBoxPopup.h"

namespace {

using namespace runner_test;

// Loads the shipped track files, builds scenes from them and checks both the built objects and how
// they behave in a run. shipped_tracks() supplies the records, and boot_track() makes one of them
// the only level before booting. The lookup helpers search the current map, so they need a booted
// track. Run tests then call play() and advance frames, most often until the finish reports a
// collision, while one test builds each track in an engine of its own and compares it with its
// file without running it.
const std::vector<TrackFile>& shipped_tracks() {
    // The static is filled on the first call and shared by later ones, so a load error is reported
    // in whichever test asks first. The lambda returns a value, which rules out ASSERT_EQ, as that
    // returns nothing.
    static const std::vector<TrackFile> tracks = [] {
        std::vector<TrackFile> t;
        EXPECT_EQ(load_tracks(std::filesystem::path(ZG_SOURCE_DIR) / "data" / "tracks", t), "");
        return t;
    }();
    return tracks;
}

class TrackBuilder : public RunnerFixture {
protected:
    // Track `index` of the shipped data as the only track (the stored level 0 plays it).
    void boot_track(size_t index) {
        // The prefab's lambda shares ownership of this copy, because the track may be built after
        // this function has returned. An index past the end throws from at().
        const auto file = std::make_shared<const TrackFile>(shipped_tracks().at(index));
        prefabs.push_back(
            std::make_unique<zg::Prefab>("track", [file](zg::GameObject& root) { build_track(root, *file); }));
        // The prefab and its level data must both be in place before boot().
        datas.push_back(file->data);
        boot();
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        lc->_map->get_components_in_children(out, true);
        return out;
    }
    // Relies on the map holding a finish, since front() on an empty list is undefined.
    Run_Destination* finish() { return all<Run_Destination>().front(); }
    // Runs without steering until the finish is reached or `limit` seconds pass; the squad's count
    // as it crosses the finish, or -1.
    int32_t run_straight(double limit = 40.0) {
        int32_t count = -1;
        // The limit is in seconds at 60 frames each, so the default 40 allows 2400 frames.
        for (int f = 0; f < static_cast<int>(limit * 60.0); ++f) {
            // Read before the frame runs, so the result is what the squad brought to the finish,
            // whatever that frame does to it.
            const int32_t before = squad->GetCount();
            frames(1);
            if (finish()->_collision) {
                count = before;
                break;
            }
        }
        return count;
    }
    template <class T>
    T* device(const std::string& id) {
        // Device objects are found by the id from the track file. A missing object and a missing
        // component both give null.
        zg::GameObject* o = lc->_map->find(id);
        return o ? o->get_component<T>() : nullptr;
    }
};

TEST_F(TrackBuilder, EveryShippedTrackBuildsItsPiecesFinishAndDevicesWired) {
    const std::vector<TrackFile>& tracks = shipped_tracks();
    ASSERT_GE(tracks.size(), 6u);
    for (size_t t = 0; t < tracks.size(); ++t) {
        SCOPED_TRACE(t);
        const TrackFile& file = tracks[t];
        // A fresh engine for each track keeps the objects of earlier tracks out of the counts.
        zg::Engine e;
        zg::GameObject* root = e.instantiate(*make_track_template(file, t), nullptr);
        // The far end lies just behind the board.
        EXPECT_NEAR(root->transform().position().z + file.finish.posCenter.z, kTrackEndZ, 40.0f);
        // Positions in the file are relative to the root, so the root's own offset is added before
        // comparing with the fixed track end.
        EXPECT_LE(root->transform().position().z + file.finish.pos.z, kTrackEndZ);
        Run_Map* map = root->get_component<Run_Map>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->posStart->transform().local_position(), file.start);
        ASSERT_TRUE(map->parentObs);
        // file.bridge is an index into the devices; a negative value means the track has none.
        EXPECT_EQ(static_cast<bool>(map->bridge), file.bridge >= 0);
        std::vector<Run_Destination*> finishes;
        root->get_components_in_children(finishes, true);
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_TRUE(finishes[0]->game_object().compare_tag("Finish"));
        EXPECT_EQ(finishes[0]->posCenter->child_count(), file.finish.props.size());
        EXPECT_NEAR(glm::distance(finishes[0]->posCenter->transform().position() - root->transform().position(),
                                  file.finish.posCenter),
                    0.0f, 1e-3f);
        // Indexed by the device kind's numeric value: 0 trigger, 1 switch, 2 bridge, 3 bomb, 4
        // obstacle, 5 ramp. A new kind needs a larger array and a check of its own below.
        size_t want[6] = {}, actions = 0;
        for (const TrackDevice& d : file.devices) {
            ++want[static_cast<int>(d.kind)];
            actions += d.actions.size();
        }
        std::vector<Run_Trigger*> triggers;
        std::vector<Run_Switch*> plates;
        std::vector<Run_Bridge*> bridges;
        std::vector<Run_Bomb*> bombs;
        std::vector<Run_Obstacle*> obstacles;
        std::vector<Run_FlySlope*> ramps;
        root->get_components_in_children(triggers, true);
        root->get_components_in_children(plates, true);
        root->get_components_in_children(bridges, true);
        root->get_components_in_children(bombs, true);
        root->get_components_in_children(obstacles, true);
        root->get_components_in_children(ramps, true);
        EXPECT_EQ(triggers.size(), want[0]);
        EXPECT_EQ(plates.size(), want[1]);
        EXPECT_EQ(bridges.size(), want[2]);
        EXPECT_EQ(bombs.size(), want[3]);
        EXPECT_EQ(obstacles.size(), want[4]);
        EXPECT_EQ(ramps.size(), want[5]);
        // Every action of the file is wired; every bridge has its gap and revive point, every ramp
        // its landing.
        size_t wired = 0;
        for (Run_Trigger* tr : triggers) wired += tr->onTrigger.size();
        for (Run_Switch* s : plates) wired += s->onPick.size();
        EXPECT_EQ(wired, actions);
        for (Run_Bridge* b : bridges) EXPECT_TRUE(b->triggerDie && b->posRevive && b->_anim);
        for (Run_FlySlope* r : ramps) EXPECT_TRUE(r->posTo);
        std::vector<zg::MeshRenderer*> meshes;
        root->get_components_in_children(meshes, true);
        // A lower bound only, since devices and finish props may bring meshes of their own.
        EXPECT_GE(meshes.size(), file.pieces.size());
    }
}

TEST_F(TrackBuilder, AStraightRunThatNeverSteersFinishesTheFirstTrackWithSurvivors) {
    boot_track(0);
    const zg::Vec3 start = lc->GetCurMap()->posStart->transform().position();
    EXPECT_LT(glm::distance(squad->transform().position(), start), 1e-3f);
    play();
    const int32_t survivors = run_straight();
    EXPECT_GE(survivors, 5);
    // Bounded by the walls and standing on the floor all the way.
    EXPECT_NEAR(squad->transform().position().y, start.y, 1e-3f);
}

TEST_F(TrackBuilder, ThePlateOnTheWayLowersTheBridgeAndTheSquadCrossesIt) {
    boot_track(5);
    Run_Bridge* bridge = lc->GetCurMap()->bridge.get();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->_anim->is_in_state(Run_Bridge::kUpState));
    play();
    // Being above 0 rules out both a lost squad and the -1 of a run that never reached the finish.
    EXPECT_GT(run_straight(), 0);
    EXPECT_FALSE(bridge->dieByBridge);
    EXPECT_TRUE(bridge->_anim->is_in_state(Run_Bridge::kDownState));
    EXPECT_FALSE(bridge->triggerDie->active_self());
}

TEST_F(TrackBuilder, AFuseFiresItsBombAndAPlateDropsAKeyPlacedFromTheData) {
    boot_track(23);  // plate2 drops key1, plate4 fires bomb3
    play();
    grow_to(10);
    Run_Switch* plate = device<Run_Switch>("plate4");
    Run_Bomb* bomb = device<Run_Bomb>("bomb3");
    ASSERT_TRUE(plate && bomb);
    // Picked directly, without steering the squad onto the plate.
    plate->OnPick();
    seconds(0.3);
    // The expected loss comes from the bomb's own rule and flags, so retuning the bomb in the data
    // does not break this check.
    EXPECT_EQ(squad->GetCount(), 10 - Run_Bomb::TakeCount(10, bomb->half, bomb->lotOf));
    seconds(1.5);
    EXPECT_FALSE(bomb->game_object().active_self());

    const std::vector<std::string>& ids = shipped_tracks()[23].key_ids;
    // Positions in key_ids match those PlacedKey() takes. An absent id gives ids.size(), which the
    // next assertion catches.
    const size_t k = static_cast<size_t>(std::find(ids.begin(), ids.end(), "key1") - ids.begin());
    ASSERT_LT(k, ids.size());
    Run_Key* key = lc->PlacedKey(k)->get_component<Run_Key>();
    EXPECT_FALSE(key->picked());
    device<Run_Switch>("plate2")->OnPick();
    // The key counts as picked at once, but the stored count is checked only after 1.3 seconds.
    EXPECT_TRUE(key->picked());
    seconds(1.3);
    EXPECT_EQ(LuckyBoxPopup::key_count(engine), 1);
    // A play again places the keys afresh, but not a taken one: its action finds nothing to drop.
    lc->RestartLv(true);
    EXPECT_EQ(lc->PlacedKey(k), nullptr);
    device<Run_Switch>("plate2")->OnPick();
    seconds(1.3);
    EXPECT_EQ(LuckyBoxPopup::key_count(engine), 1);
}

TEST_F(TrackBuilder, ARampOnTheWayThrowsTheSquadOntoTheNextLevel) {
    boot_track(8);
    play();
    float top = 0.0f;
    // Stops at the finish or after 1800 frames, which is 30 seconds. The highest point is kept
    // because the squad may be lower again by the end.
    for (int f = 0; f < 60 * 30 && !finish()->_collision; ++f) {
        frames(1);
        top = std::max(top, squad->transform().position().y);
    }
    EXPECT_GT(top, 3.0f);
    EXPECT_TRUE(finish()->_collision);
}

}  // namespace
