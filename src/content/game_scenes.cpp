/*
 * Registers the sounds, then two scenes as callbacks that build from one shared GameData.
 */
#include "content/game_scenes.h"

#include <cassert>
#include <utility>

#include "content/game_data.h"
#include "content/home_scene.h"
#include "content/splash_scene.h"
#include "framework/GameSounds.h"
#include "framework/SceneData.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

void register_game_scenes(zg::Engine& engine, std::shared_ptr<const GameData> data) {
    assert(data);
    RegisterGameSounds(engine.audio());
    zg::SceneManager& scenes = engine.scenes();
    // Capturing the shared_ptr by value keeps the data alive after this function returns, for as
    // long as the callback exists.
    scenes.register_scene(static_cast<int>(SceneEnum::Splash), "Splash",
                          [data](zg::Engine& e) { build_splash_scene(e, *data); });
    scenes.register_scene(static_cast<int>(SceneEnum::Home), "Home",
                          [data](zg::Engine& e) { build_home_scene(e, *data); });
}

// A default GameData satisfies the assert, and its rewards still hold the built-in defaults.
void register_game_scenes(zg::Engine& engine) { register_game_scenes(engine, std::make_shared<const GameData>()); }
