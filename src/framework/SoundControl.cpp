/*
 * Rotates one-shot effects through a queue of players, so overlapping sounds spread over different
 * players. awake fills the queue from `sound_sources`, which must be set before it runs. The sound
 * switch is read at each PlayShot, but the players' mute flags follow a changed switch only when
 * ChangeSoundVolume or ChangeMusicVolume is called.
 */
#include "framework/SoundControl.h"

#include "core/pref_data.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

SoundControl* SoundControl::instance() {
    SoundControl* s = instance_.get();
    return s && !s->destroy_pending() && !s->game_object().destroy_pending() ? s : nullptr;
}

void SoundControl::awake() {
    if (SoundControl* live = instance(); live && live != this) {
        engine().destroy(&game_object());
        return;
    }
    instance_ = this;
    // Emptied first, so that running awake again would not queue a player twice.
    queue_sources.clear();
    for (const auto& p : sound_sources) queue_sources.push_back(p);
}

void SoundControl::on_destroy() {
    // A duplicate being destroyed must leave the reference to the live instance alone.
    if (instance_.get() == this) instance_.reset();
}

void SoundControl::AssignClips(const zg::AudioSystem& library) {
    const struct {
        const zg::AudioClip** field;
        const char* name;
    } fields[] = {
        {&click, "click"},
        {&bowing, "bowing"},
        {&collect_coin, "collect_coin"},
        {&lose, "lose"},
        {&win, "win"},
        {&newlevel, "newlevel"},
        {&wheel, "wheel"},
        {&start_level, "start_level"},
        {&new_ally, "new_ally"},
        {&explosive, "explosive"},
        {&runAllyDie, "runAllyDie"},
        {&obsBreak, "obsBreak"},
        {&objSwitch, "objSwitch"},
        {&die, "die"},
    };
    for (const auto& f : fields) *f.field = library.find_clip(f.name);
}

bool SoundControl::sound_on() const { return PrefData(engine()).sound() != 0; }

void SoundControl::PlayShot(const zg::AudioClip* clip, float volume) {
    if (!clip || !sound_on()) return;
    // A player destroyed with its object leaves the turn for good.
    while (!queue_sources.empty() && !queue_sources.front()) queue_sources.pop_front();
    if (queue_sources.empty()) return;
    // Taken from the front and put back at the end: with players A, B and C, the fourth request
    // goes to A again, even if it is still sounding.
    zg::Ref<zg::AudioPlayer> player = queue_sources.pop_front();
    player->set_volume(volume);
    player->play_one_shot(*clip);
    queue_sources.push_back(player);
}

void SoundControl::ChangeSoundVolume() {
    const bool mute = !sound_on();
    for (const auto& p : sound_sources)
        if (zg::AudioPlayer* player = p.get()) player->set_mute(mute);
}

void SoundControl::ChangeMusicVolume() {
    if (zg::AudioPlayer* player = music_source.get()) player->set_mute(PrefData(engine()).music() == 0);
}
