/*
 * Runs the loading as sequences stepped by frame: start waits, then goes through LoadScene, the
 * same entry the event table binds to EventKey::LoadScene. IELoadscene holds the new scene back
 * until the label has shown full progress, then hides the screen and releases it.
 */
#include "framework/SceneData.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/ui/text.h"

namespace {
// Past this the loader only waits for activation.
constexpr float kReadyProgress = 0.9f;
}

std::span<const EventHandler> SceneData::event_handlers() const {
    static const EventHandler table[] = {EventHandler::of<&SceneData::LoadScene>(EventKey::LoadScene)};
    return table;
}

void SceneData::start() {
    game_object().dont_destroy_on_load();
    start_sequence(IEStart());
}

zg::Sequence SceneData::IEStart() {
    co_await zg::wait_seconds(kWaitSeconds);
    LoadScene(static_cast<int>(SceneEnum::Home));
}

void SceneData::LoadScene(int s) { start_sequence(IELoadscene(s)); }

std::string SceneData::LoadingText(float progress) {
    if (progress >= kReadyProgress) return "Loading 100%";
    return "Loading " + std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

zg::Sequence SceneData::IELoadscene(int index) {
    if (zg::GameObject* screen = content.get()) screen->set_active(true);
    std::shared_ptr<zg::AsyncLoad> load = engine().scenes().load_async(index, loadFrames);
    if (!load) co_return;
    load->allow_activation = false;
    for (;;) {
        // With activation held back the load can wait short of done, so reaching kReadyProgress
        // counts as ready too.
        const bool ready = load->is_done() || load->progress() >= kReadyProgress;
        if (zg::Text* label = txtLoading.get()) label->set_text(LoadingText(ready ? 1.0f : load->progress()));
        // The wait comes before the break so that "Loading 100%" stays up for a frame.
        co_await zg::next_frame();
        if (ready) break;
    }
    if (zg::GameObject* screen = content.get()) screen->set_active(false);
    load->allow_activation = true;
}
