// In the browser: a page may start its sound only once the player has touched, clicked or typed,
// and SDL's audio must be opened on the main thread (there are no others). So the opener waits
// for the first such event and opens the device in the frame after it; until then the game's
// sounds go to the silent recorder, as on a desktop before the worker is done. The page
// (web/index.html) makes the audio context inside the touch's own handler, where every browser
// lets it start, and SDL takes that context when it opens the device.
#include "render/audio/audio_device_opener.h"

#include <emscripten/html5.h>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "render/audio/audio_mixer_backend.h"

namespace zg {
namespace {

bool g_player_acted = false;

EM_BOOL on_touch(int, const EmscriptenTouchEvent*, void*) {
    g_player_acted = true;
    return EM_FALSE;  // the game still gets the event
}
EM_BOOL on_mouse(int, const EmscriptenMouseEvent*, void*) {
    g_player_acted = true;
    return EM_FALSE;
}
EM_BOOL on_key(int, const EmscriptenKeyboardEvent*, void*) {
    g_player_acted = true;
    return EM_FALSE;
}

}  // namespace

AudioDeviceOpener::AudioDeviceOpener() {
    // On the window and in the capture phase: SDL listens on the canvas and the document, and a
    // listener here neither replaces nor hides its own.
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_touch);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
}

AudioDeviceOpener::~AudioDeviceOpener() = default;

void AudioDeviceOpener::wait() {}

bool AudioDeviceOpener::install_when_ready(AudioSystem& audio) {
    if (settled_) return true;
    if (!g_player_acted) return false;
    settled_ = true;
    device_ = MixerAudioBackend::open(error_);
    if (!device_) {
        log_warning("audio: no sound device could be opened (" + error_ + "); the game plays silently");
        return true;
    }
    log_info("audio: " + describe_device(*device_));
    audio.set_backend(std::move(device_));
    return true;
}

}  // namespace zg
