#include "app/game_sounds.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/sound_recipes.h"

namespace zg {
namespace {

using namespace synth;

// A quick rising whoosh: filtered noise under an upward sweep.
AudioClip throw_sound(std::string name) {
    Samples s = noise(0.18f, 11, 0.5f);
    low_pass(s, 2500.0f);
    mix(s, sweep(300.0f, 900.0f, 0.18f, Wave::Triangle, 0.35f));
    shape(s, {.attack = 0.02f, .decay = 0.05f, .sustain = 0.6f, .release = 0.09f});
    return make_clip(std::move(name), std::move(s));
}

// Two units becoming one: a rising arpeggio that lands on a bright note.
AudioClip merge_sound(std::string name) {
    const Note notes[] = {{note_hz(3), 0.06f}, {note_hz(7), 0.06f}, {note_hz(10), 0.06f}, {note_hz(15), 0.22f}};
    Samples s = melody(notes, Wave::Triangle, {.attack = 0.003f, .decay = 0.04f, .sustain = 0.7f, .release = 0.05f});
    gain(s, 0.6f);
    return make_clip(std::move(name), std::move(s));
}

// A unit falling: a short downward buzz with a soft thud.
AudioClip death_sound(std::string name) {
    Samples s = sweep(420.0f, 90.0f, 0.35f, Wave::Saw, 0.3f);
    Samples thud = noise(0.12f, 5, 0.6f);
    low_pass(thud, 400.0f);
    mix(s, thud, 0.2f);
    shape(s, {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.15f});
    return make_clip(std::move(name), std::move(s));
}

// One notch of the reward wheel going past the pointer.
AudioClip wheel_tick_sound(std::string name) {
    Samples s = tone(1300.0f, 0.02f, Wave::Triangle, 0.4f);
    shape(s, {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.015f});
    return make_clip(std::move(name), std::move(s));
}

constexpr std::string_view kNames[] = {
    game_sounds::kClick, game_sounds::kCoin,      game_sounds::kThrow, game_sounds::kMerge, game_sounds::kExplosion,
    game_sounds::kDeath, game_sounds::kWheelTick, game_sounds::kWin,   game_sounds::kLose,
};

}  // namespace

std::span<const std::string_view> game_sound_names() { return kNames; }

void add_game_sounds(AudioSystem& audio) {
    using namespace game_sounds;
    audio.add_clip(sounds::click(std::string(kClick)));
    audio.add_clip(sounds::coin(std::string(kCoin)));
    audio.add_clip(throw_sound(std::string(kThrow)));
    audio.add_clip(merge_sound(std::string(kMerge)));
    audio.add_clip(sounds::explosion(std::string(kExplosion)));
    audio.add_clip(death_sound(std::string(kDeath)));
    audio.add_clip(wheel_tick_sound(std::string(kWheelTick)));
    // A rising major arpeggio for a win; a falling line for a loss.
    const Note win[] = {{note_hz(3), 0.12f}, {note_hz(7), 0.12f}, {note_hz(10), 0.12f}, {note_hz(15), 0.45f}};
    const Note lose[] = {{note_hz(7), 0.18f}, {note_hz(6), 0.18f}, {note_hz(5), 0.18f}, {note_hz(2), 0.5f}};
    audio.add_clip(sounds::jingle(std::string(kWin), win));
    audio.add_clip(sounds::jingle(std::string(kLose), lose));
}

}  // namespace zg
