#pragma once
// Named animation states of a model, as gameplay and the renderer see them: each state plays a
// clip with a length in seconds and a loop flag. Gameplay plays states and reads their lengths
// and times; the renderer poses the model from current_state() and clip_time(), blending from
// previous_state() while fade_weight() < 1.
//
// Timing: a state change is immediate (play and cross_fade switch the state at once; a cross-fade
// only tells the renderer to blend). Time advances once per frame in late_update, after every
// update, sequence, tween and physics step of the frame, by the game's frame time (or the real
// one) times speed() times the state's speed. So a state played before or during frame N reads
// frame_time after frame N; a non-looping clip of k frames reaches its end (normalized time 1)
// in the k-th frame and holds there; a looping one keeps counting (normalized 2.5 is half way
// through its third loop).
//
// Deactivating the object resets it (every layer back to its default state at time 0, the
// parameters cleared), as the phone engine does unless asked to keep the state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace zg {

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds of the clip
    bool loop = false;
    float speed = 1;
};

class Animator : public Component {
public:
    static constexpr int kMaxLayers = 8;

    // Adds (or replaces) a state. The first state added is the default state.
    void add_state(std::string name, float clip_length, bool loop, float speed = 1.0f);
    bool has_state(std::string_view name) const { return find_state(name) >= 0; }
    const AnimatorState* state(std::string_view name) const;
    // 0 for an unknown state.
    float clip_length(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    // The state every layer starts in (and returns to on reset).
    void set_default_state(std::string_view name);

    // Switches `layer` to `state` at `normalized_time` (0 the start, 1 the end of the clip). An
    // unknown state is logged and changes nothing.
    void play(std::string_view state, int layer = 0, float normalized_time = 0.0f);
    // Switches at once and lets the renderer blend from the old state over `seconds`.
    void cross_fade(std::string_view state, float seconds, int layer = 0, float normalized_time = 0.0f);
    // Every layer back to the default state at time 0; parameters cleared.
    void reset();

    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    bool use_unscaled_time() const { return unscaled_; }
    void set_use_unscaled_time(bool on) { unscaled_ = on; }
    bool keep_state_on_disable() const { return keep_state_on_disable_; }
    void set_keep_state_on_disable(bool on) { keep_state_on_disable_ = on; }

    // "" when the layer plays nothing.
    const std::string& current_state(int layer = 0) const;
    bool is_in_state(std::string_view name, int layer = 0) const;
    // Seconds of the clip played since the state began (speed applied; a non-looping clip stops
    // counting at its length).
    double state_time(int layer = 0) const;
    // state_time / clip length: a non-looping clip holds at 1 once ended, a looping one counts on.
    float normalized_time(int layer = 0) const;
    // Where in the clip the pose is, 0..length (wraps for looping clips).
    float clip_time(int layer = 0) const;
    // A non-looping clip that reached its end.
    bool is_finished(int layer = 0) const;

    const std::string& previous_state(int layer = 0) const;
    float previous_clip_time(int layer = 0) const;
    // Weight of the current state against the previous one: 1 when no cross-fade is running.
    float fade_weight(int layer = 0) const;
    int layer_count() const { return static_cast<int>(layers_.size()); }
    float layer_weight(int layer) const;
    void set_layer_weight(int layer, float weight);

    // Parameters, kept for the controllers that set them; nothing here reads them.
    void set_bool(std::string_view name, bool v);
    void set_int(std::string_view name, int v);
    void set_float(std::string_view name, float v);
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_bool(std::string_view name) const;
    int get_int(std::string_view name) const;
    float get_float(std::string_view name) const;
    bool get_trigger(std::string_view name) const { return get_bool(name); }
    // Reads and clears a trigger, as a transition taking it would.
    bool consume_trigger(std::string_view name);

    // Advances every layer by `dt` seconds (before speed). late_update calls it with the frame
    // time; tools may step a model by hand.
    void advance(float dt);
    void late_update() override;
    void on_disable() override;

private:
    struct Layer {
        int state = -1;
        double time = 0;
        int previous = -1;
        double previous_time = 0;
        float fade_duration = 0;
        double fade_elapsed = 0;
        float weight = 1;
    };
    struct Parameter {
        std::string name;
        double number = 0;  // bools and triggers as 0 / 1; every int exactly
    };

    int find_state(std::string_view name) const;
    const Layer* layer_at(int layer) const;
    Layer* layer_for_play(int layer);
    bool switch_to(std::string_view state, int layer, float normalized_time, float fade_seconds);
    void advance_layer(Layer& l, double dt) const;
    double clamp_time(int state, double time) const;
    Parameter& parameter(std::string_view name);
    const Parameter* find_parameter(std::string_view name) const;

    std::vector<AnimatorState> states_;
    std::vector<Layer> layers_{1};
    std::vector<Parameter> parameters_;
    int default_state_ = -1;
    float speed_ = 1;
    bool unscaled_ = false;
    bool keep_state_on_disable_ = false;
};

}  // namespace zg
