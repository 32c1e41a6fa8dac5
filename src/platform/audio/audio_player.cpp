/*
 * Turns play requests into voices of the engine's AudioSystem and remembers for each the channel
 * and the unscaled time at which its clip ends. Both play() and play_one_shot() go through
 * start_voice(), which fills the main voice or the next one-shot slot. stop() and is_playing()
 * then heed a channel only while that end time is still ahead.
 */
#include "platform/audio/audio_player.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace zg {

double AudioPlayer::now() const { return engine().time().unscaled_time; }

void AudioPlayer::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioPlayer::set_mute(bool mute) {
    mute_ = mute;
    if (mute) stop();
}

void AudioPlayer::play() {
    if (!clip_) {
        log_warning("audio: player on \"" + game_object().name() + "\" has no clip to play");
        return;
    }
    start_voice(*clip_, volume_, true);
}

void AudioPlayer::play_one_shot(const AudioClip& clip, float volume_scale) {
    // A scale above 1 counts as 1, so a one-shot is no louder than volume_: 0.5 with a scale of 3
    // gives 0.5.
    start_voice(clip, volume_ * std::clamp(volume_scale, 0.0f, 1.0f), false);
}

void AudioPlayer::play_one_shot(std::string_view clip_name, float volume_scale) {
    const AudioClip* clip = engine().audio().find_clip(clip_name);
    if (!clip) {
        log_warning("audio: no clip named \"" + std::string(clip_name) + "\"");
        return;
    }
    play_one_shot(*clip, volume_scale);
}

void AudioPlayer::start_voice(const AudioClip& clip, float volume, bool own_clip) {
    if (mute_ || !is_active_and_enabled()) return;
    AudioSystem& audio = engine().audio();
    const double t = now();
    // Replaying the own clip reuses its channel, so it restarts instead of doubling up.
    const int channel = own_clip && main_.until > t ? main_.channel : AudioBackend::kAnyChannel;
    const int used = audio.play(clip, volume, channel);
    // Nothing started, so the remembered voices and the slot index stay as they were.
    if (used < 0) return;
    Voice& voice = own_clip ? main_ : one_shots_[next_one_shot_];
    // Slots go 0, 1, 2, 3, 0: the fifth one-shot takes the place of the first.
    if (!own_clip) next_one_shot_ = (next_one_shot_ + 1) % kVoices;
    voice = {used, t + clip.duration()};
}

void AudioPlayer::stop() {
    const double t = now();
    AudioSystem& audio = engine().audio();
    // A voice past its end may already be another player's channel: leave it be.
    auto silence = [&](Voice& v) {
        if (v.until > t) audio.stop(v.channel);
        // Back to channel -1 and end time 0, so a second stop() does not touch the channel again.
        v = {};
    };
    silence(main_);
    for (Voice& v : one_shots_) silence(v);
}

bool AudioPlayer::is_playing() const {
    const double t = now();
    const AudioSystem& audio = engine().audio();
    // The backend may have cut the sound short (stop_all, mute) before its clip's end.
    auto sounding = [&](const Voice& v) { return v.until > t && audio.is_playing(v.channel); };
    return sounding(main_) || std::any_of(one_shots_.begin(), one_shots_.end(), sounding);
}

}  // namespace zg
