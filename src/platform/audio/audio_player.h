#pragma once
// A sound source on a scene object: plays its clip, or one-shot clips, at its volume. A muted
// player plays nothing (and muting it silences what it is playing). Sounds run on real time:
// slowing the game does not stretch them.
#include <array>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace zg {

class AudioPlayer : public Component {
public:
    void set_clip(const AudioClip* clip) { clip_ = clip; }
    const AudioClip* clip() const { return clip_; }
    void set_volume(float volume);
    float volume() const { return volume_; }
    void set_mute(bool mute);
    bool mute() const { return mute_; }

    // The player's own clip, cutting the previous play() of it.
    void play();
    // `clip` at volume() * volume_scale, over whatever else this player is playing.
    void play_one_shot(const AudioClip& clip, float volume_scale = 1.0f);
    // A clip of the audio library by name (logged and skipped when there is none).
    void play_one_shot(std::string_view clip_name, float volume_scale = 1.0f);
    void stop();
    // Whether a sound this player started is still within its clip's length.
    bool is_playing() const;

    void on_disable() override { stop(); }

private:
    struct Voice {
        int channel = -1;
        double until = 0;  // unscaled seconds
    };
    static constexpr size_t kVoices = 4;

    void start_voice(const AudioClip& clip, float volume, bool own_clip);
    double now() const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool mute_ = false;
    Voice main_;                            // the play() sound
    std::array<Voice, kVoices> one_shots_;  // the latest one-shots, reused oldest first
    size_t next_one_shot_ = 0;
};

}  // namespace zg
