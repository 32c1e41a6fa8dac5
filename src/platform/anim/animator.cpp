/*
 * Keeps the states in one list and lets each layer refer to them by index, with -1 for none. play
 * and cross_fade both go through switch_to, which changes the layer at once; late_update then
 * moves each layer's clock and any running fade through advance_layer. The getters work out their
 * answers from those clocks without changing them. States are replaced in place and never removed,
 * so stored indices stay valid.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"

namespace zg {
namespace {
// A clip ends when its time is within this of its length, so k frames of 1/60 s (summed in
// floats) end a clip of k/60 s in exactly the k-th frame.
constexpr double kEndSlack = 1e-6;
// Returned by reference when a layer has no state, so it has to outlive the call.
const std::string kNoState;
}  // namespace

void Animator::add_state(std::string name, float clip_length, bool loop, float speed) {
    AnimatorState s{std::move(name), clip_length > 0 ? clip_length : 0, loop, speed};
    const int existing = find_state(s.name);
    if (existing >= 0) {
        // Keeps its slot, so a layer playing this state carries on at its current time with the
        // new length and speed.
        states_[static_cast<size_t>(existing)] = std::move(s);
        return;
    }
    states_.push_back(std::move(s));
    if (default_state_ < 0) {
        default_state_ = 0;
        if (layers_[0].state < 0) layers_[0].state = 0;
    }
}

int Animator::find_state(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorState* Animator::state(std::string_view name) const {
    const int i = find_state(name);
    // Points into states_, so it may dangle after the next add_state.
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

float Animator::clip_length(std::string_view name) const {
    const AnimatorState* s = state(name);
    return s ? s->length : 0.0f;
}

void Animator::set_default_state(std::string_view name) {
    const int i = find_state(name);
    if (i >= 0) default_state_ = i;
}

void Animator::play(std::string_view state, int layer, float normalized_time) {
    switch_to(state, layer, normalized_time, 0.0f);
}

void Animator::cross_fade(std::string_view state, float seconds, int layer, float normalized_time) {
    switch_to(state, layer, normalized_time, seconds);
}

bool Animator::switch_to(std::string_view state, int layer, float normalized_time, float fade_seconds) {
    const int s = find_state(state);
    // layer_for_play can add layers, so it is asked only once the state is known: an unknown name
    // adds none.
    Layer* l = s >= 0 ? layer_for_play(layer) : nullptr;
    if (!l) {
        log_warning("animator on '" + game_object().name() + "': no state '" + std::string(state) + "' on layer " +
                    std::to_string(layer));
        return false;
    }
    // A fade needs a state to blend from, so a layer without one switches plainly, as does a fade
    // of zero seconds. Starting a fade during another drops the oldest state and blends from the
    // one that was current.
    if (fade_seconds > 0 && l->state >= 0) {
        l->previous = l->state;
        l->previous_time = l->time;
        l->fade_duration = fade_seconds;
        l->fade_elapsed = 0;
    } else {
        l->previous = -1;
        l->fade_duration = 0;
    }
    l->state = s;
    const AnimatorState& st = states_[static_cast<size_t>(s)];
    // Turns the fraction into clip seconds: 0.5 of a 2 s clip starts at 1 s. A non-looping clip is
    // held within 0 and its length.
    l->time = clamp_time(s, static_cast<double>(normalized_time) * st.length);
    return true;
}

void Animator::reset() {
    for (Layer& l : layers_) {
        // The weight is a setting of the layer rather than playback, so it survives the reset.
        const float weight = l.weight;
        l = Layer{};
        l.weight = weight;
    }
    // Only layer 0 gets the default state; the other layers stay at -1 and play nothing until a
    // state is played on them.
    layers_[0].state = default_state_;
    parameters_.clear();
}

const Animator::Layer* Animator::layer_at(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

Animator::Layer* Animator::layer_for_play(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return nullptr;
    // Growing the list can move the layers, so a Layer pointer taken earlier must not be used
    // afterwards.
    if (layer >= static_cast<int>(layers_.size())) layers_.resize(static_cast<size_t>(layer) + 1);
    return &layers_[static_cast<size_t>(layer)];
}

const std::string& Animator::current_state(int layer) const {
    const Layer* l = layer_at(layer);
    return l && l->state >= 0 ? states_[static_cast<size_t>(l->state)].name : kNoState;
}

bool Animator::is_in_state(std::string_view name, int layer) const {
    const Layer* l = layer_at(layer);
    return l && l->state >= 0 && states_[static_cast<size_t>(l->state)].name == name;
}

double Animator::state_time(int layer) const {
    const Layer* l = layer_at(layer);
    return l ? l->time : 0.0;
}

float Animator::normalized_time(int layer) const {
    const Layer* l = layer_at(layer);
    if (!l || l->state < 0) return 0.0f;
    const AnimatorState& s = states_[static_cast<size_t>(l->state)];
    // Avoids dividing by zero: a non-looping clip without length counts as ended, a looping one as
    // at its start.
    if (s.length <= 0) return s.loop ? 0.0f : 1.0f;
    return static_cast<float>(l->time / s.length);
}

float Animator::clip_time(int layer) const {
    const Layer* l = layer_at(layer);
    if (!l || l->state < 0) return 0.0f;
    const AnimatorState& s = states_[static_cast<size_t>(l->state)];
    if (!s.loop || s.length <= 0) return static_cast<float>(l->time);
    // fmod keeps the sign, and a negative speed can take the time below zero: -0.5 s in a 2 s clip
    // stays -0.5 and is then moved to 1.5.
    double t = std::fmod(l->time, static_cast<double>(s.length));
    if (t < 0) t += s.length;
    return static_cast<float>(t);
}

bool Animator::is_finished(int layer) const {
    const Layer* l = layer_at(layer);
    if (!l || l->state < 0) return false;
    const AnimatorState& s = states_[static_cast<size_t>(l->state)];
    // An exact comparison is enough, because clamp_time sets the time to the length itself at the
    // end.
    return !s.loop && l->time >= s.length;
}

const std::string& Animator::previous_state(int layer) const {
    const Layer* l = layer_at(layer);
    return l && l->previous >= 0 ? states_[static_cast<size_t>(l->previous)].name : kNoState;
}

float Animator::previous_clip_time(int layer) const {
    const Layer* l = layer_at(layer);
    return l && l->previous >= 0 ? static_cast<float>(l->previous_time) : 0.0f;
}

float Animator::fade_weight(int layer) const {
    const Layer* l = layer_at(layer);
    if (!l || l->previous < 0 || l->fade_duration <= 0) return 1.0f;
    // 0.05 s into a 0.2 s fade gives 0.25.
    return static_cast<float>(std::min(1.0, l->fade_elapsed / l->fade_duration));
}

float Animator::layer_weight(int layer) const {
    const Layer* l = layer_at(layer);
    return l ? l->weight : 0.0f;
}

void Animator::set_layer_weight(int layer, float weight) {
    if (Layer* l = layer_for_play(layer)) l->weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- time ----

double Animator::clamp_time(int state, double time) const {
    const AnimatorState& s = states_[static_cast<size_t>(state)];
    // Looping time is left unwrapped so that normalized_time can count the loops; clip_time does
    // the wrapping.
    if (s.loop) return time;
    // Snaps to the end: in a 1 s clip, 0.9999995 becomes exactly 1.
    if (time >= s.length - kEndSlack) return s.length;
    return std::max(0.0, time);
}

void Animator::advance_layer(Layer& l, double dt) const {
    if (l.state < 0) return;
    const double rate = static_cast<double>(speed_) * states_[static_cast<size_t>(l.state)].speed;
    l.time = clamp_time(l.state, l.time + dt * rate);
    if (l.previous < 0) return;
    // The fade runs on plain `dt`, while both clips run at their own speeds: at speed 2 a 0.2 s
    // fade still takes 0.2 s.
    l.fade_elapsed += dt;
    if (l.fade_elapsed >= l.fade_duration - kEndSlack) {
        l.previous = -1;  // the fade is over: the current state alone
        return;
    }
    const double previous_rate = static_cast<double>(speed_) * states_[static_cast<size_t>(l.previous)].speed;
    l.previous_time = clamp_time(l.previous, l.previous_time + dt * previous_rate);
}

void Animator::advance(float dt) {
    for (Layer& l : layers_) advance_layer(l, dt);
}

void Animator::late_update() {
    const Time& t = engine().time();
    advance(unscaled_ ? t.unscaled_delta_time : t.delta_time);
}

void Animator::on_disable() {
    if (!keep_state_on_disable_) reset();
}

// ---- parameters ----

Animator::Parameter& Animator::parameter(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return p;
    // Setting an unknown name creates it. The reference holds only until the next parameter is
    // added, so callers write through it at once.
    return parameters_.emplace_back(Parameter{std::string(name), 0});
}

const Animator::Parameter* Animator::find_parameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    // Reading does not create a parameter; the getters turn this into 0 or false.
    return nullptr;
}

void Animator::set_bool(std::string_view name, bool v) { parameter(name).number = v ? 1 : 0; }
void Animator::set_int(std::string_view name, int v) { parameter(name).number = v; }
void Animator::set_float(std::string_view name, float v) { parameter(name).number = v; }
void Animator::set_trigger(std::string_view name) { parameter(name).number = 1; }
void Animator::reset_trigger(std::string_view name) { parameter(name).number = 0; }

bool Animator::get_bool(std::string_view name) const {
    const Parameter* p = find_parameter(name);
    return p && p->number != 0;
}

int Animator::get_int(std::string_view name) const {
    const Parameter* p = find_parameter(name);
    // Cuts a value set as a float towards zero: 2.7 reads as 2.
    return p ? static_cast<int>(p->number) : 0;
}

float Animator::get_float(std::string_view name) const {
    const Parameter* p = find_parameter(name);
    return p ? static_cast<float>(p->number) : 0.0f;
}

bool Animator::consume_trigger(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name && p.number != 0) {
            // Cleared as it is read, so setting a trigger twice before this still yields one true
            // answer.
            p.number = 0;
            return true;
        }
    return false;
}

}  // namespace zg
