/*
 * Simulates playback without making sound. play() picks a channel, marks it busy until the clip's
 * end in unscaled time and notes the sound in a ring of the latest kHistorySize. Nothing has to be
 * updated per frame, since is_playing() compares that end with the clock. A refused play leaves no
 * record.
 */
#include "platform/audio/headless_audio_backend.h"

#include <algorithm>

namespace zg {

// There is at least one channel, and -1.0 is an end time already past, so channels begin free.
HeadlessAudioBackend::HeadlessAudioBackend(const Time& time, int channels)
    : time_(time), busy_until_(static_cast<size_t>(std::max(channels, 1)), -1.0) {
    ring_.reserve(kHistorySize);
}

int HeadlessAudioBackend::play(const AudioClip& clip, float volume, int channel) {
    if (muted_) return -1;
    const double now = time_.unscaled_time;
    if (channel == kAnyChannel) {
        // kAnyChannel is itself negative, so channel < 0 means none found yet and the loop ends at
        // the lowest free one.
        for (size_t i = 0; i < busy_until_.size() && channel < 0; ++i)
            if (busy_until_[i] <= now) channel = static_cast<int>(i);
        if (channel < 0) return -1;
    } else if (channel < 0 || channel >= channel_count()) {
        return -1;
    }
    // On a busy channel named by the caller this replaces the earlier end time, which cuts the old
    // sound.
    busy_until_[static_cast<size_t>(channel)] = now + clip.duration();
    record(clip, volume, channel);
    return channel;
}

void HeadlessAudioBackend::record(const AudioClip& clip, float volume, int channel) {
    PlayedSound* slot;
    if (ring_.size() < kHistorySize) {
        slot = &ring_.emplace_back();
    } else {
        slot = &ring_[next_];  // the oldest
        next_ = (next_ + 1) % kHistorySize;
    }
    slot->clip.assign(clip.name());
    slot->volume = volume;
    slot->channel = channel;
    slot->frame = time_.frame_count;
    slot->time = time_.unscaled_time;
    // Goes on rising after the ring is full, when entries are overwritten.
    ++play_count_;
}

void HeadlessAudioBackend::stop(int channel) {
    if (channel >= 0 && channel < channel_count()) busy_until_[static_cast<size_t>(channel)] = -1.0;
}

void HeadlessAudioBackend::stop_all() { std::fill(busy_until_.begin(), busy_until_.end(), -1.0); }

bool HeadlessAudioBackend::is_playing(int channel) const {
    return channel >= 0 && channel < channel_count() && busy_until_[static_cast<size_t>(channel)] > time_.unscaled_time;
}

void HeadlessAudioBackend::set_muted(bool muted) {
    muted_ = muted;
    // Clears the end times, so unmuting does not bring the cut sounds back.
    if (muted) stop_all();
}

std::vector<PlayedSound> HeadlessAudioBackend::history() const {
    std::vector<PlayedSound> out;
    out.reserve(ring_.size());
    // Oldest first: a ring still filling starts at 0, a full one at next_. With next_ at 3,
    // entries 0 to 2 come last.
    const size_t start = ring_.size() == kHistorySize ? next_ : 0;
    for (size_t i = 0; i < ring_.size(); ++i) out.push_back(ring_[(start + i) % ring_.size()]);
    return out;
}

const PlayedSound* HeadlessAudioBackend::last() const {
    if (ring_.empty()) return nullptr;
    if (ring_.size() < kHistorySize) return &ring_.back();
    // Adding kHistorySize first keeps the index from dropping below 0 when next_ is 0; the newest
    // is then the final slot.
    return &ring_[(next_ + kHistorySize - 1) % kHistorySize];
}

void HeadlessAudioBackend::clear_history() {
    ring_.clear();
    next_ = 0;
    play_count_ = 0;
}

}  // namespace zg
