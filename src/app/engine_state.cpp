/*
 * Registers state providers as closures over the engine. Each builds a new Reply when it is
 * called, so a snapshot shows the engine as it is at that moment. The closures hold the engine by
 * reference and nothing here removes them, so the registry must not call them once the engine is
 * gone.
 */
#include "app/engine_state.h"

#include "app/state_registry.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/rewarded_ads_network.h"
#include "platform/services/stand_in_ads_network.h"

namespace zg {

void add_engine_state(StateRegistry& state, Engine& engine, double frame_time) {
    // frame_time is copied into the closure: it is the step given at registration and does not
    // change, while the other values are read from the engine at the call.
    state.add("engine", [&engine, frame_time] {
        const Time& t = engine.time();
        return Reply{{"frame", t.frame_count},        {"time", t.game_time},      {"unscaled_time", t.unscaled_time},
                     {"time_scale", t.time_scale},    {"frame_time", frame_time}, {"objects", engine.object_count()},
                     {"seed", engine.random().seed()}};
    });
    state.add("scene", [&engine] {
        return Reply{{"number", engine.scenes().current()}, {"name", engine.scenes().current_name()}};
    });
    state.add("input", [&engine] {
        Input& in = engine.input();
        return Reply{{"pointer_held", in.pointer_held()},
                     {"x", in.pointer_position().x},
                     {"y", in.pointer_position().y},
                     {"joystick", in.joystick_axis()}};
    });
    state.add("device", [&engine] {
        DeviceServices& d = engine.device();
        return Reply{{"clock", format_local_time(d.clock().now())},
                     {"network", d.network_reachable()},
                     {"paused", d.lifecycle().paused()}};
    });
    state.add("ads", [&engine] {
        RewardedAdsNetwork& ads = engine.ads();
        Reply r{{"initialised", ads.initialised()}, {"loaded", ads.is_loaded()}, {"showing", ads.showing()}};
        if (auto* stand_in = dynamic_cast<StandInAdsNetwork*>(&ads)) {
            r["next"] = ad_outcome_name(stand_in->next_outcome());
            r["videos_opened"] = stand_in->videos_opened();
            r["rewards_given"] = stand_in->rewards_given();
        }
        return r;
    });
}

}  // namespace zg
