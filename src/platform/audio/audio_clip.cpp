/*
 * Brings samples into range once, when a clip is built from them, so peak() works on finite
 * values.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace zg {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // Clamping alone would let NaN through.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace zg
