/*
 * Builds the game's clips from tones, sweeps, noise and note lists, and copies them into an audio
 * system. Most effects made here layer sample buffers and finish in shaped, while the jingles,
 * click, coin and explosion come from shared recipes. The names given in MakeGameSounds have to
 * agree with kGameSoundNames, as nothing here checks one against the other.
 */
#include "framework/GameSounds.h"

#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/sound_recipes.h"

namespace {

using namespace zg::synth;

// Takes the samples by value so a caller can move in its finished mix. The envelope and level
// apply to all layers together, so the balance between them has to be set before this call.
zg::AudioClip shaped(std::string name, Samples s, const Envelope& env, float level) {
    shape(s, env);
    gain(s, level);
    return make_clip(std::move(name), std::move(s));
}

// A short whoosh for a throw or a shot.
zg::AudioClip bowing(std::string name) {
    Samples s = noise(0.18f, 11, 0.8f);
    // Filtered before the sweep is mixed in, so only the noise is dulled and the sweep keeps its
    // edge.
    low_pass(s, 2500.0f);
    mix(s, sweep(900.0f, 300.0f, 0.18f, Wave::Triangle, 0.4f));
    return shaped(std::move(name), std::move(s), {.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.1f},
                  0.6f);
}

// A dull falling thud.
zg::AudioClip die(std::string name) {
    Samples s = sweep(320.0f, 80.0f, 0.25f, Wave::Square, 0.35f);
    // Given the same 0.25 length as the sweep, so both layers end together.
    Samples n = noise(0.25f, 5, 0.4f);
    low_pass(n, 700.0f);
    mix(s, n);
    return shaped(std::move(name), std::move(s), {.attack = 0.002f, .decay = 0.08f, .sustain = 0.5f, .release = 0.12f},
                  0.8f);
}

// Something hard cracking apart.
zg::AudioClip crack(std::string name, uint32_t seed) {
    Samples s = noise(0.3f, seed, 0.9f);
    // The order matters here too: after the mix, the filter would also take the upper harmonics
    // off the saw.
    low_pass(s, 1800.0f);
    mix(s, sweep(600.0f, 150.0f, 0.3f, Wave::Saw, 0.25f));
    return shaped(std::move(name), std::move(s), {.attack = 0.001f, .decay = 0.1f, .sustain = 0.35f, .release = 0.15f},
                  0.9f);
}

// A squad member lost: a short descending blip.
zg::AudioClip blip_down(std::string name) {
    Samples s = sweep(880.0f, 330.0f, 0.15f, Wave::Square, 0.3f);
    return shaped(std::move(name), std::move(s), {.attack = 0.002f, .decay = 0.03f, .sustain = 0.7f, .release = 0.06f},
                  1.0f);
}

// A mechanism clunking into place.
zg::AudioClip clunk(std::string name) {
    Samples s = tone(140.0f, 0.12f, Wave::Square, 0.4f);
    // Appended, not mixed: the lower tone follows the first one, which makes two separate knocks.
    append(s, tone(90.0f, 0.2f, Wave::Square, 0.4f));
    // The noise spans both tones: 0.12 + 0.2 = 0.32.
    Samples n = noise(0.32f, 9, 0.3f);
    low_pass(n, 500.0f);
    mix(s, n);
    return shaped(std::move(name), std::move(s), {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.1f},
                  0.8f);
}

// The wheel's ratchet: a run of ticks slowing down.
zg::AudioClip wheel(std::string name) {
    Samples s;
    float gap = 0.05f;
    for (int i = 0; i < 16; ++i) {
        Samples tick = tone(1500.0f, 0.015f, Wave::Square, 0.3f);
        // Each tick gets its own fade, since one envelope over the whole run would leave the ticks
        // in the middle with hard edges. The release of 0.012 fits inside the tick's 0.015.
        shape(tick, {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.012f});
        append(s, tick);
        append(s, silence(gap));
        // The silence grows by 12 percent per tick, from 0.05 after the first to about 0.27 after
        // the sixteenth. With the ticks themselves the clip lasts about 2.4 seconds.
        gap *= 1.12f;
    }
    return make_clip(std::move(name), std::move(s));
}

// Synthesising them takes a while (milliseconds each), and every session adds the same ones.
std::vector<zg::AudioClip> MakeGameSounds() {
    namespace sounds = zg::sounds;
    const int c5 = 3, e5 = 7, g5 = 10, c6 = 15;  // semitones from A4
    const Note win[] = {{note_hz(c5), 0.12f}, {note_hz(e5), 0.12f}, {note_hz(g5), 0.12f}, {note_hz(c6), 0.4f}};
    // The offsets come to -2, -6 and -10 semitones, which are G4, E flat 4 and B3: a falling line,
    // with its last two notes a semitone below those of the C major chord.
    const Note lose[] = {{note_hz(g5 - 12), 0.2f}, {note_hz(e5 - 12 - 1), 0.2f}, {note_hz(c5 - 12 - 1), 0.5f}};
    const Note newlevel[] = {{note_hz(e5), 0.08f}, {note_hz(g5), 0.08f}, {note_hz(c6), 0.2f}};
    // Adding 12 lifts a note one octave, so this ends on E6, above the C6 that closes the win
    // jingle.
    const Note new_ally[] = {{note_hz(c5), 0.1f}, {note_hz(g5), 0.1f}, {note_hz(e5 + 12), 0.25f}};
    const Note start_level[] = {{note_hz(g5 - 12), 0.08f}, {note_hz(c5), 0.08f}, {note_hz(g5), 0.16f}};

    std::vector<zg::AudioClip> clips;
    clips.push_back(sounds::click("click"));
    clips.push_back(bowing("bowing"));
    clips.push_back(sounds::coin("collect_coin"));
    clips.push_back(sounds::jingle("lose", lose));
    clips.push_back(sounds::jingle("win", win));
    clips.push_back(sounds::jingle("newlevel", newlevel));
    clips.push_back(wheel("wheel"));
    clips.push_back(sounds::jingle("start_level", start_level));
    clips.push_back(sounds::jingle("new_ally", new_ally));
    clips.push_back(sounds::explosion("explosive"));
    clips.push_back(blip_down("runAllyDie"));
    clips.push_back(crack("obsBreak", 13));
    clips.push_back(clunk("objSwitch"));
    clips.push_back(die("die"));
    return clips;
}

}  // namespace

void RegisterGameSounds(zg::AudioSystem& audio) {
    // Made once per process; each session gets its own copies.
    static const std::vector<zg::AudioClip> clips = MakeGameSounds();
    for (const zg::AudioClip& clip : clips) audio.add_clip(clip);
}
