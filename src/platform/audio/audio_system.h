#pragma once
// The game's sound: a library of clips by name and the backend that plays them, with the
// player's sound setting (mute) and a master volume over everything. engine.audio().
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"

namespace zg {

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds a clip, or replaces the clip of that name in place: references to it stay valid and
    // play the new sound.
    const AudioClip& add_clip(AudioClip clip);
    const AudioClip* find_clip(std::string_view name) const;
    size_t clip_count() const { return clips_.size(); }

    // Returns the channel, or -1 when nothing plays (muted, no free channel, unknown clip).
    int play(const AudioClip& clip, float volume = 1.0f, int channel = AudioBackend::kAnyChannel);
    int play(std::string_view clip_name, float volume = 1.0f);
    void stop(int channel) { backend_->stop(channel); }
    void stop_all() { backend_->stop_all(); }
    bool is_playing(int channel) const { return backend_->is_playing(channel); }

    void set_muted(bool muted) { backend_->set_muted(muted); }
    bool muted() const { return backend_->muted(); }
    void set_master_volume(float volume);
    float master_volume() const { return master_volume_; }

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    // Swaps the backend (the window brings a device one); the library is prepared for it and the
    // mute setting carried over. Swap the backend, not the whole system: players and game code
    // hold pointers into the library.
    void set_backend(std::unique_ptr<AudioBackend> backend);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    float master_volume_ = 1.0f;
};

}  // namespace zg
