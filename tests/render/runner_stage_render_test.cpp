// The runner stage drawn offscreen: a short track with its gates, recruits, enemies and keys, the
// squad with its badge, the play button, and the lose panel. The pictures stay in the test's
// temporary folder for a look.
#include <filesystem>
#include <memory>

#include "content/home_scene.h"
#include "content/runner_stage_layout.h"
#include "core/game_layers.h"
#include "offscreen_fixture.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"
#include "runner/Run_Map.h"

namespace zg::test {
namespace {

class RunnerStageRender : public OffscreenRender {
protected:
    void build() {
        game_layers::register_names();
        track = std::make_unique<Prefab>("track", [](GameObject& root) {
            auto* map = root.add_component<Run_Map>();
            map->posStart = root.engine().create("posStart", &root);
            map->parentObs = root.engine().create("obstacles", &root);
            GameObject* road = root.engine().create("road", &root);
            road->transform().set_local_position({0, -0.05f, 60});
            road->transform().set_local_scale({10, 0.1f, 140});
            road->add_component<MeshRenderer>(PrimitiveShape::Box, Color{0.55f, 0.6f, 0.7f, 1});
        });
        Run_DataMap data;
        data.localObjOnMap = {{{-2, 0, 9}, {}, Calculator::Addition, 0},
                              {{2, 0, 9}, {}, Calculator::Addition, 0},
                              {{0, 0, 26}, {0, 180, 0}, Calculator::Subtraction, 0}};
        data.boards = {{{-2.4f, 0, 16}, {}, Calculator::Addition, 5}, {{2.4f, 0, 16}, {}, Calculator::Division, 2}};
        data.keys = {PosAngleObj({3, 0, 12}, {})};
        {
            Engine::BuildScope scope(engine);
            build_home_scene(engine);
            add_light(0.6f, {50, -30, 0});
            set_ambient(0.45f);
            camera = &add_camera({0, 0, 0}, {0.55f, 0.75f, 0.95f, 1})->game_object();
            lc = engine.create("Run_LevelController")->add_component<Run_LevelController>();
            lc->maps.push_back(track.get());
            lc->datas.push_back(data);
        }
        stage = build_runner_stage(engine, *camera);
        // The bare home screen's flat backdrop stands where the board would be: the track shows instead.
        if (GameObject* backdrop = engine.find("Canvas/background")) backdrop->set_active(false);
        for (int i = 0; i < 10; ++i) engine.step(1.0 / 60);
    }
    void shoot(const std::string& name) {
        const std::string path = ::testing::TempDir() + name;
        std::filesystem::remove(path);
        std::string error;
        bool ok = false;
        ASSERT_TRUE(renderer().request_screenshot(path, error, [&](const ScreenshotResult& r) { ok = r.ok; })) << error;
        render();
        renderer().flush_screenshots();
        EXPECT_TRUE(ok) << path;
        std::cout << "runner picture: " << path << "\n";
    }

    std::unique_ptr<Prefab> track;
    GameObject* camera = nullptr;
    Run_LevelController* lc = nullptr;
    RunnerStage stage;
};

TEST_F(RunnerStageRender, ThePlayButtonOverTheTrackAndTheLosePanel) {
    build();
    FrameImage ready = render();
    // The play button's green under the squad, in the lower part of the screen.
    EXPECT_TRUE(near_color(ready.pixel(kWidth / 2 - 125, kHeight / 2 + 260), {76, 199, 92, 255}, 40));
    shoot("zg_runner_ready.png");

    stage.canvas->PlayGameRun();
    for (int i = 0; i < 90; ++i) engine.step(1.0 / 60);
    shoot("zg_runner_running.png");

    stage.squad->RemoveAlly(stage.squad->GetCount());
    for (int i = 0; i < 200; ++i) engine.step(1.0 / 60);
    ASSERT_TRUE(stage.canvas->noThank->active_self());
    FrameImage lost = render();
    // The panel covers the middle of the screen, dimmed around it.
    EXPECT_FALSE(near_color(lost.pixel(kWidth / 2, kHeight / 2), ready.pixel(kWidth / 2, kHeight / 2), 10));
    shoot("zg_runner_lose.png");
}

}  // namespace
}  // namespace zg::test
