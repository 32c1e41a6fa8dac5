#include "render/audio/audio_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/log.h"

namespace zg {
namespace {

bool g_device_open = false;
// Set once by leave_audio_driver_to_process_exit(); read by the thread that opens the device.
std::atomic<bool> g_leave_driver_to_exit{false};

// ALSA's library prints each step of a failed open to standard error (eight lines when the
// machine has no sound card), which would bury the one line that says the game plays silently.
// SDL loads the library at run time, so its error handler is reached the same way.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa_messages() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) {
        SDL_ClearError();
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) set(quiet_alsa);
    // Kept loaded: the handler stays installed for as long as the process runs.
}

int to_mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void leave_audio_driver_to_process_exit() { g_leave_driver_to_exit.store(true, std::memory_order_release); }

void MixerAudioBackend::release_driver(bool left_to_exit) {
    if (!left_to_exit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error, int channels) {
    if (g_device_open) {
        error = "a sound device is already open";
        return nullptr;
    }
    silence_alsa_messages();
    // Left to the process exit, the subsystem also holds the event queue, which then outlives the
    // window's own shutdown of it.
    const bool left_to_exit = g_leave_driver_to_exit.load(std::memory_order_acquire);
    if (SDL_InitSubSystem(left_to_exit ? SDL_INIT_AUDIO | SDL_INIT_EVENTS : SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    // The device may pick its own rate and speaker count; clips are converted to whatever it chose.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        release_driver(left_to_exit);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    g_device_open = true;
    b->driver_left_to_exit_ = left_to_exit;
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->speakers_);
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "?";
    b->channels_ = Mix_AllocateChannels(std::max(channels, 1));
    b->unprepared_.resize(static_cast<size_t>(b->channels_));
    for (int c = 0; c < b->channels_; ++c) Mix_Volume(c, MIX_MAX_VOLUME);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : prepared_) release(converted);
    for (Converted& c : unprepared_) release(c);
    Mix_CloseAudio();
    release_driver(driver_left_to_exit_);
    g_device_open = false;
}

void MixerAudioBackend::release(Converted& c) {
    // Freeing a chunk halts every channel still playing it.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.bytes.clear();
}

bool MixerAudioBackend::convert(const AudioClip& clip, Converted& out) const {
    out.name = clip.name();
    out.samples = clip.sample_count();
    if (clip.samples().empty()) return false;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, AudioClip::kSampleRate, format_,
                                                 static_cast<Uint8>(speakers_), frequency_);
    if (!stream) {
        log_warning("audio: cannot convert \"" + clip.name() + "\": " + SDL_GetError());
        return false;
    }
    const auto& samples = clip.samples();
    bool ok = SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    const int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
    out.bytes.resize(static_cast<size_t>(std::max(available, 0)));
    ok = ok && available > 0 && SDL_AudioStreamGet(stream, out.bytes.data(), available) == available;
    SDL_FreeAudioStream(stream);
    if (ok) out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(out.bytes.size()));
    if (!out.chunk) {
        log_warning("audio: cannot convert \"" + clip.name() + "\": " + (ok ? Mix_GetError() : SDL_GetError()));
        out.bytes.clear();
        return false;
    }
    return true;
}

void MixerAudioBackend::prepare(const AudioClip& clip) {
    Converted& slot = prepared_[&clip];
    release(slot);
    convert(clip, slot);
}

size_t MixerAudioBackend::prepared_bytes(const AudioClip& clip) const {
    auto it = prepared_.find(&clip);
    return it == prepared_.end() || !it->second.chunk ? 0 : it->second.bytes.size();
}

int MixerAudioBackend::free_channel() const {
    for (int c = 0; c < channels_; ++c)
        if (!Mix_Playing(c)) return c;
    return -1;
}

int MixerAudioBackend::play(const AudioClip& clip, float volume, int channel) {
    if (muted_ || clip.samples().empty()) return -1;
    if (channel == kAnyChannel) channel = free_channel();
    if (channel < 0 || channel >= channels_) return -1;

    Mix_Chunk* chunk = nullptr;
    auto it = prepared_.find(&clip);
    if (it != prepared_.end() && it->second.chunk && it->second.samples == clip.sample_count() &&
        it->second.name == clip.name()) {
        chunk = it->second.chunk;
    }
    Converted once;
    if (!chunk) {
        if (warned_.insert(clip.name()).second)
            log_warning("audio: \"" + clip.name() +
                        "\" is not in the audio library, so it is converted each time it plays");
        if (!convert(clip, once)) return -1;
        chunk = once.chunk;
    }
    // Volume first: the mixer thread may start on the chunk the moment it is handed over.
    Mix_Volume(channel, to_mixer_volume(volume));
    const int used = Mix_PlayChannel(channel, chunk, 0);
    // Whatever this channel held is no longer playing, so its own conversion can go.
    Converted& held = unprepared_[static_cast<size_t>(channel)];
    if (used < 0) {
        release(once);
        return -1;
    }
    release(held);
    held = std::move(once);
    return used;
}

void MixerAudioBackend::stop(int channel) {
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void MixerAudioBackend::stop_all() { Mix_HaltChannel(-1); }

bool MixerAudioBackend::is_playing(int channel) const {
    return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::set_muted(bool muted) {
    muted_ = muted;
    if (muted) stop_all();
}

float MixerAudioBackend::channel_volume(int channel) const {
    if (channel < 0 || channel >= channels_) return 0.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

std::string describe_device(const MixerAudioBackend& mixer) {
    return mixer.driver() + " device, " + std::to_string(mixer.frequency()) + " Hz, " +
           std::to_string(mixer.speaker_count()) + " speakers, " + std::to_string(mixer.channel_count()) + " channels";
}

std::unique_ptr<AudioBackend> open_device_audio(const Time& time) {
    std::string error;
    if (auto mixer = MixerAudioBackend::open(error)) {
        log_info("audio: " + describe_device(*mixer));
        return mixer;
    }
    log_warning("audio: no sound device could be opened (" + error + "); the game plays silently");
    return std::make_unique<HeadlessAudioBackend>(time);
}

}  // namespace zg
