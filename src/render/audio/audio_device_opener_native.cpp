/*
 * Opens the device on a worker started by the constructor and lets the main thread collect the
 * result by polling install_when_ready(), with done_ as the signal between them.
 */
#include "render/audio/audio_device_opener.h"

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "render/audio/audio_mixer_backend.h"

namespace zg {

AudioDeviceOpener::AudioDeviceOpener() {
    worker_ = std::thread([this] {
        device_ = MixerAudioBackend::open(error_);
        // SDL keeps per-thread data (its error text) that only its own threads free at their end.
        SDL_TLSCleanup();
        // Stored last: the release pairs with the acquire load in install_when_ready(), which
        // makes device_ and error_ visible there.
        done_.store(true, std::memory_order_release);
    });
}

AudioDeviceOpener::~AudioDeviceOpener() { wait(); }

void AudioDeviceOpener::wait() {
    if (worker_.joinable()) worker_.join();
}

bool AudioDeviceOpener::install_when_ready(AudioSystem& audio) {
    if (settled_) return true;
    if (!done_.load(std::memory_order_acquire)) return false;
    // Hardly blocks here, since setting done_ is the worker's final step.
    wait();
    settled_ = true;
    if (!device_) {
        log_warning("audio: no sound device could be opened (" + error_ + "); the game plays silently");
        return true;
    }
    log_info("audio: " + describe_device(*device_));
    audio.set_backend(std::move(device_));
    return true;
}

}  // namespace zg
