#pragma once
// What plays sound: the headless recorder now, a device backend (SDL_mixer) with the window.
// Channels are voices: a clip played on a busy channel cuts what was there.
#include "platform/audio/audio_clip.h"

namespace zg {

class AudioBackend {
public:
    static constexpr int kAnyChannel = -1;

    virtual ~AudioBackend() = default;

    // Once per clip as it joins the library (and again if it is replaced), so a device backend
    // converts it to its own format at start-up, not when it first plays.
    virtual void prepare(const AudioClip& /*clip*/) {}
    // Starts `clip` at `volume` (0..1) on `channel`, or on a free channel for kAnyChannel.
    // Returns the channel used, or -1 when nothing plays (muted, or every channel busy).
    virtual int play(const AudioClip& clip, float volume, int channel = kAnyChannel) = 0;
    virtual void stop(int channel) = 0;
    virtual void stop_all() = 0;
    virtual bool is_playing(int channel) const = 0;
    // Muting silences what is playing and whatever is asked to play until unmuted.
    virtual void set_muted(bool muted) = 0;
    virtual bool muted() const = 0;
    virtual int channel_count() const = 0;
};

}  // namespace zg
