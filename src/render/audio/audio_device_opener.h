#pragma once
// Opens the sound device on a worker thread (in the browser: on the main thread, after the
// player's first touch; audio_device_opener_web.cpp). Finding that a machine has no device can
// take a tenth of a second (ALSA reads and evaluates its whole configuration first), and even a
// good device takes milliseconds; none of it may hold up the first frame. Until the device is there,
// the game's sounds go to the backend the audio system already has (the silent recorder).
//
// install_when_ready() is asked once per frame on the main thread: the first time after the
// worker is done it hands the mixer backend to the audio system (which converts the library for
// it) or logs the one line saying the game plays silently.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace zg {

class AudioSystem;
class MixerAudioBackend;

class AudioDeviceOpener {
public:
    AudioDeviceOpener();
    // Waits for the worker; a device never handed over is closed.
    ~AudioDeviceOpener();
    AudioDeviceOpener(const AudioDeviceOpener&) = delete;
    AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

    // True once settled: the device installed, or known to be missing.
    bool install_when_ready(AudioSystem& audio);
    // Blocks until the worker is done (tests; a program that wants its sound before going on).
    void wait();
    bool settled() const { return settled_; }

private:
    std::thread worker_;
    std::atomic<bool> done_{false};
    // Written by the worker before done_, read by the main thread after it.
    std::unique_ptr<MixerAudioBackend> device_;
    std::string error_;
    bool settled_ = false;
};

}  // namespace zg
