/*
 * Keeps scene builders by number and swaps scenes at the end of a frame. load() and load_async()
 * only note a request; end_of_frame() carries it out through activate(), so objects aren't
 * unloaded in the middle of a frame's work.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace zg {

// Registering a number again replaces its name and builder in place.
void SceneManager::register_scene(int number, std::string name, Builder build) {
    for (auto& e : scenes_)
        if (e.number == number) {
            e.name = std::move(name);
            e.build = std::move(build);
            return;
        }
    scenes_.push_back({number, std::move(name), std::move(build)});
}

const SceneManager::Entry* SceneManager::entry(int number) const {
    for (auto& e : scenes_)
        if (e.number == number) return &e;
    return nullptr;
}

bool SceneManager::has_scene(int number) const { return entry(number) != nullptr; }

const std::string& SceneManager::current_name() const {
    static const std::string none;
    const Entry* e = entry(current_);
    return e ? e->name : none;
}

bool SceneManager::load(int number) {
    if (!entry(number)) {
        log_error("scene " + std::to_string(number) + " does not exist");
        return false;
    }
    pending_ = number;
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(int number, int frames) {
    if (!entry(number)) {
        log_error("scene " + std::to_string(number) + " does not exist");
        return nullptr;
    }
    async_ = std::make_shared<AsyncLoad>();
    async_->scene_ = number;
    async_->frames_ = std::max(frames, 1);
    return async_;
}

void SceneManager::activate(int number) {
    const Entry* e = entry(number);
    engine_.unload_scene_objects();
    current_ = number;
    Engine::BuildScope scope(engine_);
    e->build(engine_);
}

void SceneManager::end_of_frame() {
    if (pending_ >= 0) {
        int n = pending_;
        // Cleared before the builder runs, so a load() made by the builder is kept for the next
        // frame's end. A direct load also drops a background one.
        pending_ = -1;
        async_.reset();
        activate(n);
        return;
    }
    if (!async_) return;
    AsyncLoad& a = *async_;
    if (a.progress_ < 0.9f) {
        // With 10 frames each call adds 0.09, and activation comes in the eleventh call at the
        // earliest.
        a.progress_ = std::min(0.9f, a.progress_ + 0.9f / static_cast<float>(a.frames_));
        // Repeated adding can stop a hair below 0.9, which would cost one more frame.
        if (0.9f - a.progress_ < 1e-4f) a.progress_ = 0.9f;
        return;
    }
    if (!a.allow_activation) return;
    // Keeps the object alive through activation, even if the caller dropped it, while async_ is
    // free for a load started by the builder.
    auto keep = async_;
    async_.reset();
    activate(keep->scene_);
    keep->progress_ = 1.0f;
    keep->done_ = true;
}

}  // namespace zg
