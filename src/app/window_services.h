#pragma once
// What the game gets when it is drawn (the window, or --headless --render): the sound device in
// place of the recording backend, and in the window the rewarded-video screen the player watches
// or closes in place of the headless one that ends at once. The device is opened on a worker
// thread from construction on, so that it does not hold up the first frame, and installed by the
// first frame the view draws or runs after it is there.
#include "render/audio/audio_device_opener.h"

namespace zg {

class Engine;
class GameView;

class DrawnServices {
public:
    explicit DrawnServices(bool windowed) : windowed_(windowed) {}
    // Before the engine's first scene; the view then asks every frame until the sound is settled.
    // Outlives neither the engine nor the view.
    void install(Engine& engine, GameView& view);
    AudioDeviceOpener& audio() { return audio_; }

private:
    bool windowed_;
    AudioDeviceOpener audio_;
};

}  // namespace zg
