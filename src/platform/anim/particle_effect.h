#pragma once
// A particle effect as gameplay sees it: played (restarting from its start), stopped, and playing
// until stopped or, when it does not loop, until `duration` seconds of game time have passed
// since play() (an effect played in frame N with a duration of 1 s reads as stopped from frame
// N + 60 at 60 frames a second). play_on_awake plays it each time it is enabled; disabling it
// stops it. play() and stop() reach the effects below it too, as nested effects are played
// together. The look is plain data for the renderer.
#include "platform/component.h"
#include "platform/math.h"

namespace zg {

struct ParticleLook {
    Color color = Color::white();
    int count = 30;         // particles per play (per second of duration when looping)
    float speed = 3.0f;     // start speed, units per second
    float lifetime = 1.0f;  // seconds each particle lives
    float size = 0.2f;      // start size, units
    float gravity = 0.0f;   // multiplier of the world's gravity
};

class ParticleEffect : public Component {
public:
    ParticleLook look;

    float duration() const { return duration_; }
    void set_duration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    bool looping() const { return looping_; }
    void set_looping(bool on) { looping_ = on; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool on) { play_on_awake_ = on; }
    bool use_unscaled_time() const { return unscaled_; }
    void set_use_unscaled_time(bool on) { unscaled_ = on; }

    // Starts again from the beginning, even while playing. Nothing on an inactive object.
    void play(bool with_children = true);
    void stop(bool with_children = true);
    // This effect (or, with children, any effect below it) is playing.
    bool is_playing(bool with_children = true) const;
    // Seconds since the last play(); 0 before the first.
    float time_since_play() const;
    // The effect's own clock: time since play, wrapping each duration when looping and holding
    // at the duration once a non-looping effect has ended.
    float time() const;

    void on_enable() override;
    void on_disable() override;

private:
    void play_self();
    bool playing_self() const;
    double now() const;

    float duration_ = 1.0f;
    bool looping_ = false;
    bool play_on_awake_ = true;
    bool unscaled_ = false;
    bool playing_ = false;
    bool ever_played_ = false;
    double started_at_ = 0;
};

}  // namespace zg
