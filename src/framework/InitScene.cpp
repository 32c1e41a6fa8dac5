/*
 * Makes its object persistent in awake, then has start run a sequence that waits and loads the
 * home scene.
 */
#include "framework/InitScene.h"

#include "framework/SceneData.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"

void InitScene::awake() { game_object().dont_destroy_on_load(); }

void InitScene::start() { start_sequence(IEStart()); }

zg::Sequence InitScene::IEStart() {
    co_await zg::wait_seconds(kWaitSeconds);
    engine().scenes().load(static_cast<int>(SceneEnum::Home));
}
