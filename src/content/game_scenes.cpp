#include "content/game_scenes.h"

#include "content/home_scene.h"
#include "content/splash_scene.h"
#include "framework/SceneData.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

void register_game_scenes(zg::Engine& engine) {
    zg::SceneManager& scenes = engine.scenes();
    scenes.register_scene(static_cast<int>(SceneEnum::Splash), "Splash",
                          [](zg::Engine& e) { build_splash_scene(e); });
    scenes.register_scene(static_cast<int>(SceneEnum::Home), "Home", build_home_scene);
}
