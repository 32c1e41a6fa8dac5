#pragma once
// A sound effect in memory: mono float samples in -1..1 at 44.1 kHz. The game makes its clips
// in code at start-up (clip_synth.h), so it ships no sound files.
#include <string>
#include <vector>

namespace zg {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // Samples outside -1..1 are clipped.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sample_count() const { return samples_.size(); }
    // Seconds.
    float duration() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    float peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace zg
