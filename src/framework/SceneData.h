#pragma once
// The build's scene numbering, and the splash starter with a loading screen: it survives the
// scene change, waits 3 s, then loads the game scene in the background while `content` shows
// the progress in `txtLoading`, and lets the new scene in once the load is ready. While it is
// enabled, a push of EventKey::LoadScene with a scene number loads that scene the same way.
#include <span>
#include <string>

#include "framework/SingletonBehivour.h"
#include "platform/sequence.h"

namespace zg {
class AsyncLoad;
class Text;
}

enum class SceneEnum : int { Splash = 0, Home = 1, Ingame = 2 };

class SceneData : public SingletonBehivour<SceneData> {
public:
    // Set with the scene.
    zg::Ref<zg::GameObject> content;
    zg::Ref<zg::Text> txtLoading;
    // Frames the background load takes to get ready (the platform's loader pace).
    int loadFrames = 30;

    static constexpr float kWaitSeconds = 3.0f;

    void start() override;
    std::span<const EventHandler> event_handlers() const override;

    // Loads scene `s` behind the loading screen.
    void LoadScene(int s);
    // "Loading 45%" for a progress of 0.456 (cut towards zero), "Loading 100%" once ready.
    static std::string LoadingText(float progress);

private:
    zg::Sequence IEStart();
    zg::Sequence IELoadscene(int index);
};
