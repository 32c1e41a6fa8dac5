#pragma once
// A runner stage on a headless engine: the bare home scene (sound, object pool with the real
// runner pieces, notice banner), analytics and the ad adapter, a camera, the runner's controller
// with tracks built in code, and the runner's screens and squad. Timings are exact on the fixed
// frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/home_scene.h"
#include "content/runner_stage_layout.h"
#include "core/game_layers.h"
#include "core/pref_data.h"
#include "framework/ObjectPool.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/services/local_analytics_client.h"
#include "platform/ui/text.h"
#include "runner/Run_Ally.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_Bridge.h"
#include "runner/Run_CamController.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_Destination.h"
#include "runner/Run_Enemy.h"
#include "runner/Run_Formation.h"
#include "runner/Run_LevelController.h"
#include "runner/Run_Map.h"
#include "runner/Run_Trigger.h"
#include "services/AdsAdapter.h"
#include "services/VantorRemote.h"

namespace runner_test {

inline constexpr double kDt = 1.0 / 60.0;

// A track in code: start at the origin, a finish at `finish_z`, and optionally a bridge over a
// gap at `gap_z` (its switch a few units before it).
struct TrackShape {
    float finish_z = 200.0f;
    bool bridge = false;
    float gap_z = 30.0f;
    bool bridge_switch = false;
};

inline void build_track(zg::GameObject& root, const TrackShape& shape) {
    zg::Engine& e = root.engine();
    auto* map = root.add_component<Run_Map>();
    map->posStart = e.create("posStart", &root);
    map->parentObs = e.create("obstacles", &root);
    zg::GameObject* finish = e.create("finish", &root);
    finish->set_tag(Run_Destination::kTag);
    finish->transform().set_local_position({0, 0, shape.finish_z});
    finish->add_component<zg::BoxCollider>(zg::Vec3(20, 4, 1))->set_trigger(true);
    auto* dest = finish->add_component<Run_Destination>();
    zg::GameObject* center = e.create("posCenter", finish);
    center->transform().set_local_position({0, 0, 2});
    e.create("cover", center);
    dest->posCenter = center;
    if (shape.bridge) {
        zg::GameObject* b = e.create("bridge", &root);
        auto* bridge = b->add_component<Run_Bridge>();
        zg::GameObject* gap = e.create("triggerDie", b);
        gap->transform().set_local_position({0, 0, shape.gap_z});
        gap->add_component<zg::BoxCollider>(zg::Vec3(20, 4, 1))->set_trigger(true);
        auto* trigger = gap->add_component<Run_Trigger>();
        trigger->tagCompare = "Player";
        const zg::Ref<Run_Bridge> ref(bridge);
        trigger->onTrigger.push_back([ref] {
            if (ref) ref->Die();
        });
        bridge->triggerDie = gap;
        zg::GameObject* revive = e.create("posRevive", b);
        revive->transform().set_local_position({0, 0, shape.gap_z + 5});
        bridge->posRevive = revive;
        map->bridge = bridge;
    }
}

class RunnerFixture : public ::testing::Test {
protected:
    // Tracks are given before boot(); each entry is a shape and its data.
    void add_track(Run_DataMap data, TrackShape shape = {}) {
        prefabs.push_back(std::make_unique<zg::Prefab>("track" + std::to_string(prefabs.size()),
                                                       [shape](zg::GameObject& root) { build_track(root, shape); }));
        datas.push_back(std::move(data));
    }

    // Builds the scene and runs the frames after which the first track is built.
    void boot() {
        game_layers::register_names();
        {
            zg::Engine::BuildScope scope(engine);
            build_home_scene(engine);
            engine.create("VantorRemote")->add_component<VantorRemote>();
            AdsSettings ads;
            ads.app_key = "test-app-key";
            ads.rewarded_ad_unit = "test-rewarded";
            ads.development_build = true;
            engine.create("AdsAdapter")->add_component<AdsAdapter>(ads);
            camera = engine.create("Main Camera");
            lc = engine.create("Run_LevelController")->add_component<Run_LevelController>();
            for (const auto& p : prefabs) lc->maps.push_back(p.get());
            lc->datas = datas;
        }
        stage = build_runner_stage(engine, *camera);
        squad = stage.squad;
        frames(8);
        ASSERT_EQ(Run_LevelController::Instance, lc);
        ASSERT_TRUE(lc->_map);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Play pressed, the camera in its running pose and the squad running.
    void play() {
        stage.canvas->PlayGameRun();
        seconds(0.5);
        ASSERT_TRUE(squad->_isMove);
    }
    // Members added at the squad's centre join at the next physics step.
    void grow_to(int32_t n) {
        squad->AddAlly(n - squad->GetCount());
        frames(2);
        ASSERT_EQ(squad->GetCount(), n);
    }
    zg::Rigidbody& body() { return *squad->_rigid; }
    bool shown(const zg::Ref<zg::GameObject>& o) const { return o && o->active_self(); }
    ObjectPool& pool() { return *ObjectPool::instance(); }

    zg::LocalAnalyticsClient& analytics() { return dynamic_cast<zg::LocalAnalyticsClient&>(engine.analytics()); }
    // "name key=value" of the runner's events so far.
    std::vector<std::string> run_events() {
        std::vector<std::string> out;
        for (const zg::AnalyticsEvent& e : analytics().recent_events())
            if (e.name.rfind("run_", 0) == 0) out.push_back(e.name + " " + e.param_name + "=" + e.value);
        return out;
    }

    // Declared before the engine: the controller points at them until the engine is gone.
    std::vector<std::unique_ptr<zg::Prefab>> prefabs;
    std::vector<Run_DataMap> datas;
    zg::Engine engine;
    zg::GameObject* camera = nullptr;
    Run_LevelController* lc = nullptr;
    RunnerStage stage;
    Run_Control* squad = nullptr;
};

inline InforObject gate(float z, Calculator c, int32_t n, float x = 0.0f) {
    return InforObject({x, 0, z}, {0, 0, 0}, c, n);
}
inline InforObject recruit(float z, float x = 0.0f) {
    return InforObject({x, 0, z}, {0, 0, 0}, Calculator::Addition, 0);
}
inline InforObject standing_enemy(float z, float x = 0.0f) {
    return InforObject({x, 0, z}, {0, 0, 0}, Calculator::Subtraction, 0);
}

}  // namespace runner_test
