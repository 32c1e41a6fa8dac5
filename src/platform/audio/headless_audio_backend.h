#pragma once
// The backend of headless runs: plays nothing, remembers what it was asked to play and keeps
// each channel busy for its clip's length on the engine's real-time clock, as a device would.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/time.h"

namespace zg {

struct PlayedSound {
    std::string clip;
    float volume = 0;
    int channel = -1;
    uint64_t frame = 0;
    double time = 0;  // unscaled seconds
};

class HeadlessAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;
    static constexpr size_t kHistorySize = 256;

    explicit HeadlessAudioBackend(const Time& time, int channels = kDefaultChannels);

    int play(const AudioClip& clip, float volume, int channel = kAnyChannel) override;
    void stop(int channel) override;
    void stop_all() override;
    bool is_playing(int channel) const override;
    void set_muted(bool muted) override;
    bool muted() const override { return muted_; }
    int channel_count() const override { return static_cast<int>(busy_until_.size()); }

    // The last kHistorySize sounds, oldest first. Sounds refused while muted are not here.
    std::vector<PlayedSound> history() const;
    const PlayedSound* last() const;
    // Every sound played since the start (or the last clear), beyond the history's reach too.
    uint64_t play_count() const { return play_count_; }
    void clear_history();

private:
    void record(const AudioClip& clip, float volume, int channel);

    const Time& time_;
    std::vector<double> busy_until_;  // per channel, unscaled seconds
    // A ring whose slots keep their strings' capacity, so steady play allocates nothing.
    std::vector<PlayedSound> ring_;
    size_t next_ = 0;
    uint64_t play_count_ = 0;
    bool muted_ = false;
};

}  // namespace zg
