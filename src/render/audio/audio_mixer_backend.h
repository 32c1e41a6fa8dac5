#pragma once
// Sound on a real device through SDL_mixer. Each channel of the backend is a mixer channel with
// its own volume; the game's players ask for channels as AudioBackend describes. Clips join as
// mono float samples at 44.1 kHz and are converted once, when the library prepares them, into
// chunks in the device's own format, so playing one costs no conversion and no allocation.
//
// One backend at a time per process (SDL_mixer has one device). It may be opened on another
// thread than the one that then uses it (audio_device_opener.h), never used from two at once.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/time.h"

struct Mix_Chunk;

namespace zg {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;
    // Samples per device buffer: about 23 ms at 44.1 kHz, short enough for a tap's click, long
    // enough that a slow software-rendered frame does not starve the device.
    static constexpr int kBufferSamples = 1024;

    // Opens the default device (SDL_AUDIODRIVER picks the driver); nullptr with the reason when
    // none opens.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error, int channels = kDefaultChannels);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void prepare(const AudioClip& clip) override;
    int play(const AudioClip& clip, float volume, int channel = kAnyChannel) override;
    void stop(int channel) override;
    void stop_all() override;
    bool is_playing(int channel) const override;
    void set_muted(bool muted) override;
    bool muted() const override { return muted_; }
    int channel_count() const override { return channels_; }

    // The device as it opened.
    int frequency() const { return frequency_; }
    int speaker_count() const { return speakers_; }
    const std::string& driver() const { return driver_; }
    // Bytes of device audio a prepared clip became (0 when it is not prepared).
    size_t prepared_bytes(const AudioClip& clip) const;
    size_t prepared_count() const { return prepared_.size(); }
    // 0..1, as last set on a channel.
    float channel_volume(int channel) const;

private:
    // A clip in the device's format. The chunk points into `bytes`, which it does not own.
    struct Converted {
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        std::string name;  // to notice a different clip at the address of a prepared one
        size_t samples = 0;
    };

    MixerAudioBackend() = default;
    bool convert(const AudioClip& clip, Converted& out) const;
    // Gives back the hold open() took on SDL's audio subsystem, unless it is left to the process exit.
    static void release_driver(bool left_to_exit);
    static void release(Converted& c);
    int free_channel() const;

    bool driver_left_to_exit_ = false;
    int channels_ = 0;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int speakers_ = 0;
    std::string driver_;
    bool muted_ = false;
    std::unordered_map<const AudioClip*, Converted> prepared_;
    // A clip played without being prepared is converted for that play and kept until its channel
    // plays something else.
    std::vector<Converted> unprepared_;
    std::set<std::string, std::less<>> warned_;
};

// For a program whose end is its process's end (main() calls it once, first): every device opened
// from then on still closes at once when its backend goes (the sound stops), but SDL's audio
// subsystem is not shut down after it, nor after an open that fails; the process exit ends it.
// Shutting it down joins the device-watching thread of SDL's ALSA driver, which sleeps in steps of
// 100 ms and then looks at the devices once more, and held the exit up by as much as an eighth of
// a second. That thread touches only SDL's and ALSA's own memory, never ours; the event queue,
// where it may report a device coming or going, is kept for it as well. Tests and every other
// user of the backend keep the full shutdown.
void leave_audio_driver_to_process_exit();

// A sound device at once: SDL_mixer when a device opens, otherwise a silent backend that keeps
// channels busy for their clips' lengths on `time`, as a device would. Says which in one log
// line. (The app opens its device off the main thread instead: audio_device_opener.h.)
std::unique_ptr<AudioBackend> open_device_audio(const Time& time);
// "pulseaudio device, 48000 Hz, 2 speakers, 32 channels".
std::string describe_device(const MixerAudioBackend& mixer);

}  // namespace zg
