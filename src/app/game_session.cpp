/*
 * Boots one run of the game and takes it down again. The constructor sets up the engine, its
 * store, services and state providers, registers the game's scenes or the demo, then loads scene 0
 * and runs one frame through the driver. shut_down delivers the quit event to the game, and the
 * destructor releases the objects.
 */
#include "app/game_session.h"

#include "app/automation_driver.h"
#include "app/battle_report.h"
#include "app/demo_scene.h"
#include "app/engine_state.h"
#include "app/home_report.h"
#include "app/runner_report.h"
#include "app/service_setup.h"
#include "app/state_registry.h"
#include "content/game_data.h"
#include "content/game_scenes.h"
#include "framework/GameSounds.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/services/device_services.h"
#include "platform/services/lifecycle_events.h"
#include "platform/store/memory_store.h"

namespace zg {

GameSession::GameSession(SessionConfig config) : state_(std::make_unique<StateRegistry>()) {
    EngineConfig ec;
    ec.seed = config.seed;
    engine_ = std::make_unique<Engine>(ec);
    engine_->set_store(config.store ? std::move(config.store) : std::make_unique<MemoryStore>());
    install_session_services(*engine_, config.clock);
    if (config.prepare) config.prepare(*engine_);
    RegisterGameSounds(engine_->audio());
    add_engine_state(*state_, *engine_, config.frame_time);
    if (config.game) {
        add_battle_state(*state_, *engine_);
        add_home_state(*state_, *engine_);
        add_runner_state(*state_, *engine_);
        register_game_scenes(*engine_, std::move(config.game));
    } else
        register_demo_scene(*engine_, *state_, 0);
    driver_ = std::make_unique<AutomationDriver>(*engine_, *state_, config.frame_time);
    engine_->scenes().load(0);
    driver_->run_frames(1);
}

void GameSession::shut_down() {
    LifecycleEvents& life = engine_->device().lifecycle();
    // Raising is skipped if it was done before, but dispatch still runs, so an event raised by
    // quit-event with no frame after it is delivered too.
    if (!life.quit_raised()) life.raise_quit();
    life.dispatch();
}

GameSession::~GameSession() {
    // The driver was built on the engine, so it goes first.
    driver_.reset();
    engine_.reset();
}

}  // namespace zg
