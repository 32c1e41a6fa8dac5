/*
 * Looks clips up by name and hands play requests to one backend, scaling the volume on the way.
 * Each clip sits in its own heap object, so references from add_clip() and find_clip() outlast
 * later additions. A backend is given each clip through prepare(), either as add_clip() stores it
 * or when set_backend() walks the library.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"

namespace zg {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) { assert(backend_); }

AudioSystem::~AudioSystem() = default;

const AudioClip& AudioSystem::add_clip(AudioClip clip) {
    auto it = clips_.find(clip.name());
    if (it == clips_.end()) {
        // Copied first because the clip, name included, is moved from in the same call.
        std::string name = clip.name();
        it = clips_.emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip))).first;
    } else {
        *it->second = std::move(clip);
    }
    backend_->prepare(*it->second);
    return *it->second;
}

const AudioClip* AudioSystem::find_clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

int AudioSystem::play(const AudioClip& clip, float volume, int channel) {
    // Fixed when the sound starts: set_master_volume() only stores its value for later plays.
    const float v = std::clamp(volume, 0.0f, 1.0f) * master_volume_;
    return backend_->play(clip, v, channel);
}

int AudioSystem::play(std::string_view clip_name, float volume) {
    const AudioClip* clip = find_clip(clip_name);
    if (!clip) {
        log_warning("audio: no clip named \"" + std::string(clip_name) + "\"");
        return -1;
    }
    return play(*clip, volume);
}

void AudioSystem::set_master_volume(float volume) { master_volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
    assert(backend);
    // Read now, as the assignment below destroys the old backend.
    const bool was_muted = backend_->muted();
    backend_->stop_all();
    backend_ = std::move(backend);
    backend_->set_muted(was_muted);
    for (auto& [name, clip] : clips_) backend_->prepare(*clip);
}

}  // namespace zg
