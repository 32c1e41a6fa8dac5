#pragma once
// Scenes by number. Loading replaces every scene root that was not marked to survive, at the
// end of the frame; a background load reports progress and can hold its activation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zg {

class Engine;

// A background scene load in progress. Progress climbs to 0.9 while loading and stays there
// until activation is allowed; it reads 1 and done once the scene is built.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_activation = true;
    int scene() const { return scene_; }

private:
    friend class SceneManager;
    int scene_ = -1;
    int frames_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void register_scene(int number, std::string name, Builder build);
    bool has_scene(int number) const;
    // Loads at the end of this frame. Returns false for an unknown scene.
    bool load(int number);
    // Loads over `frames` frames (at least one); nullptr for an unknown scene.
    std::shared_ptr<AsyncLoad> load_async(int number, int frames = 10);
    // Number of the scene whose objects are in the engine now (-1 before the first load).
    int current() const { return current_; }
    const std::string& current_name() const;

    // Called by the engine at the end of each frame.
    void end_of_frame();

private:
    struct Entry {
        int number;
        std::string name;
        Builder build;
    };
    const Entry* entry(int number) const;
    void activate(int number);

    Engine& engine_;
    std::vector<Entry> scenes_;
    int current_ = -1;
    int pending_ = -1;
    std::shared_ptr<AsyncLoad> async_;
};

}  // namespace zg
