#pragma once
// The game's sound effects: a fixed set of effect players taking requests in strict turn, one
// named clip per game event, the music player, and the player's sound and music switches
// ("sound", "music", 1 = on).
#include <vector>

#include "framework/FifoQueue.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object.h"

namespace zg {
class AudioSystem;
}

class SoundControl : public zg::Component {
public:
    // The live sound control, or nullptr.
    static SoundControl* instance();

    zg::Ref<zg::AudioPlayer> music_source;  // configured by the scene; muted by the music switch
    std::vector<zg::Ref<zg::AudioPlayer>> sound_sources;
    FifoQueue<zg::Ref<zg::AudioPlayer>> queue_sources;

    // Effect clips; any may be absent (its requests are skipped).
    const zg::AudioClip* click = nullptr;
    const zg::AudioClip* bowing = nullptr;
    const zg::AudioClip* collect_coin = nullptr;
    const zg::AudioClip* lose = nullptr;
    const zg::AudioClip* win = nullptr;
    const zg::AudioClip* newlevel = nullptr;
    const zg::AudioClip* wheel = nullptr;
    const zg::AudioClip* start_level = nullptr;
    const zg::AudioClip* new_ally = nullptr;
    const zg::AudioClip* explosive = nullptr;
    const zg::AudioClip* runAllyDie = nullptr;
    const zg::AudioClip* obsBreak = nullptr;
    const zg::AudioClip* objSwitch = nullptr;
    const zg::AudioClip* die = nullptr;

    // Fills every clip field from the library clip of the same name (see GameSounds.h).
    void AssignClips(const zg::AudioSystem& library);

    // Plays `clip` once at `volume` (0..1) on the next player in turn, when sound is on.
    void PlayShot(const zg::AudioClip* clip, float volume = 1.0f);
    // Mutes every effect player when the sound switch is off, unmutes them when it is on.
    void ChangeSoundVolume();
    // Mutes the music player when the music switch ("music") is off, unmutes it when on.
    void ChangeMusicVolume();

    void awake() override;
    void on_destroy() override;

private:
    bool sound_on() const;
    static inline zg::Ref<SoundControl> instance_;
};
