#pragma once
// One run of the game: the engine with its store and services, the game's sounds, the scenes, the
// state report and the automation driver, booted into the first scene. The executable makes one from the command
// line; tests make their own to drive the game in-process.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct GameData;

namespace zg {

class Engine;
class KeyValueStore;
class StateRegistry;
class AutomationDriver;

struct SessionConfig {
    // The game's content; without it the session runs the engine's demo scene (tests, --demo).
    std::shared_ptr<const GameData> game;
    double frame_time = 1.0 / 60.0;
    uint64_t seed = 1;
    std::unique_ptr<KeyValueStore> store;  // an in-memory store when null
    std::optional<int64_t> clock;          // device clock start in local seconds; the computer's clock when absent
    // Runs once the engine and its services exist, before the game's sounds are made and the boot
    // frame builds the first scene: the window sets the screen size and installs its devices here.
    std::function<void(Engine&)> prepare;
};

class GameSession {
public:
    // Boots the game: one frame runs, at whose end the first scene (number 0: the splash, or the
    // demo) is built.
    explicit GameSession(SessionConfig config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The program is ending: the game hears the phone's quit event (unless `quit-event` already
    // raised it), delivered at once since no frame follows.
    void shut_down();

    Engine& engine() { return *engine_; }
    StateRegistry& state() { return *state_; }
    AutomationDriver& driver() { return *driver_; }

private:
    // The registry outlives the engine, whose scene objects remove their providers as they go.
    std::unique_ptr<StateRegistry> state_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AutomationDriver> driver_;
};

}  // namespace zg
