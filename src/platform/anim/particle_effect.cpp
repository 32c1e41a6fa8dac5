#include "platform/anim/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {
namespace {

// Slack on the end, as tweens have, so a duration of k frames ends in exactly the k-th frame.
constexpr double kEndSlack = 1e-6;

// Calls f on every effect at or below `o`, active objects only.
template <class F>
bool any_effect(const GameObject& o, F&& f) {
    if (!o.active_in_hierarchy()) return false;
    for (const auto& c : o.components())
        if (auto* p = dynamic_cast<ParticleEffect*>(c.get()); p && !c->destroy_pending() && f(*p)) return true;
    for (size_t i = 0; i < o.child_count(); ++i)
        if (any_effect(*o.child(i), f)) return true;
    return false;
}

}  // namespace

double ParticleEffect::now() const {
    const Time& t = engine().time();
    return unscaled_ ? t.unscaled_time : t.game_time;
}

void ParticleEffect::play_self() {
    if (!game_object().active_in_hierarchy()) return;
    playing_ = true;
    ever_played_ = true;
    started_at_ = now();
}

bool ParticleEffect::playing_self() const {
    if (!playing_) return false;
    return looping_ || now() - started_at_ < duration_ - kEndSlack;
}

void ParticleEffect::play(bool with_children) {
    if (!with_children) return play_self();
    any_effect(game_object(), [](ParticleEffect& p) {
        p.play_self();
        return false;
    });
}

void ParticleEffect::stop(bool with_children) {
    if (!with_children) {
        playing_ = false;
        return;
    }
    any_effect(game_object(), [](ParticleEffect& p) {
        p.playing_ = false;
        return false;
    });
}

bool ParticleEffect::is_playing(bool with_children) const {
    if (!with_children) return playing_self();
    return any_effect(game_object(), [](const ParticleEffect& p) { return p.playing_self(); });
}

float ParticleEffect::time_since_play() const { return ever_played_ ? static_cast<float>(now() - started_at_) : 0.0f; }

float ParticleEffect::time() const {
    const double t = ever_played_ ? now() - started_at_ : 0.0;
    if (duration_ <= 0) return 0.0f;
    if (looping_) return static_cast<float>(std::fmod(t, static_cast<double>(duration_)));
    return static_cast<float>(std::min(t, static_cast<double>(duration_)));
}

// The renderer finds effects through the engine's list of enabled ones, not by walking the scene.
void ParticleEffect::on_enable() {
    EnabledList<ParticleEffect>::add(engine(), this);
    if (play_on_awake_) play_self();
}

void ParticleEffect::on_disable() {
    playing_ = false;
    EnabledList<ParticleEffect>::remove(engine(), this);
}

}  // namespace zg
