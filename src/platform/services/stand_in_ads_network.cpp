/*
 * Plays an ad network frame by frame: load and show note a request, and pump carries it out once
 * its due frame has come. A video goes from None to Opening to Showing and back to None, by way of
 * Rewarded when the close comes a frame after the reward. Callbacks that cannot wait on this
 * state, such as refusals, go through later_, which pump also runs. Nothing moves on unless pump
 * is called.
 */
#include "platform/services/stand_in_ads_network.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_services.h"

namespace zg {

StandInAdsNetwork::StandInAdsNetwork(Engine& engine, std::unique_ptr<AdVideoView> view)
    : engine_(engine), later_(engine.time()), view_(std::move(view)) {
    // pump and open_video use view_ unchecked, so a null view is replaced here and ignored in
    // set_video_view.
    if (!view_) view_ = std::make_unique<HeadlessAdVideoView>();
}

StandInAdsNetwork::~StandInAdsNetwork() = default;

void StandInAdsNetwork::set_video_view(std::unique_ptr<AdVideoView> view) {
    if (view) view_ = std::move(view);
}

void StandInAdsNetwork::initialise(std::string_view app_key, std::function<void()> on_initialised) {
    if (app_key.empty()) log_warning("ads: initialised with an empty app key");
    app_key_ = app_key;
    // Set at once, while initialised_ follows later: a load asked right after initialise is
    // accepted and waits in pump until initialising is done.
    initialise_asked_ = true;
    later_.post([this, done = std::move(on_initialised)] {
        initialised_ = true;
        if (done) done();
    });
}

void StandInAdsNetwork::load(std::string_view ad_unit_id, AdLoadCallbacks callbacks) {
    if (!initialise_asked_) {
        later_.post([cb = std::move(callbacks.on_load_failed)] {
            if (cb) cb("not initialised");
        });
        return;
    }
    if (loaded_) {
        later_.post([cb = std::move(callbacks.on_loaded)] {
            if (cb) cb();
        });
        return;
    }
    // Queued before the test below, so a load asked while one is under way shares its result;
    // ad_unit_id_ stays that of the first.
    load_waiters_.push_back(std::move(callbacks));
    if (loading_) return;
    loading_ = true;
    ad_unit_id_ = ad_unit_id;
    load_due_frame_ = engine_.time().frame_count + 1;
}

void StandInAdsNetwork::show(std::string_view placement, AdShowCallbacks callbacks, std::string_view offer) {
    if (video_ != Video::None) return fail_to_open(callbacks, "a video is already on screen");
    if (!loaded_) return fail_to_open(callbacks, "no video loaded");
    // From here the loaded video is used up, even if it then fails to open. The refusal for a
    // video already on screen comes earlier and leaves a loaded one in place.
    loaded_ = false;
    AdOutcome outcome = AdOutcome::Reward;
    // A pending NoFill stays for the next load, and this video is watched to the end.
    if (next_outcome_ && *next_outcome_ != AdOutcome::NoFill) {
        outcome = *next_outcome_;
        next_outcome_.reset();
    }
    if (outcome == AdOutcome::Fail) return fail_to_open(callbacks, "the video failed to open");
    video_ = Video::Opening;
    open_due_frame_ = engine_.time().frame_count + 1;
    placement_ = placement;
    offer_ = offer;
    // This is only what the view is asked to play; the answer from its poll decides whether a
    // reward is given.
    watch_to_end_ = outcome == AdOutcome::Reward || outcome == AdOutcome::RewardAfterClose ||
                    outcome == AdOutcome::CloseAfterReward;
    order_ = outcome;
    show_callbacks_ = std::move(callbacks);
}

// The error is kept as a bare pointer until the callback runs, so pass a string literal, as show
// does.
void StandInAdsNetwork::fail_to_open(AdShowCallbacks& callbacks, const char* error) {
    later_.post([cb = std::move(callbacks.on_failed_to_open), error] {
        if (cb) cb(error);
    });
}

void StandInAdsNetwork::pump() {
    later_.run_due();
    const uint64_t frame = engine_.time().frame_count;
    // Runs after later_, so an initialise that completes in this pump lets a waiting load finish
    // in it too.
    if (loading_ && initialised_ && frame >= load_due_frame_) finish_load();
    // One step of the video at most in each pump: a show asked in frame 10 opens in frame 11 and
    // is first polled in the pump after that.
    if (video_ == Video::Opening && frame >= open_due_frame_) {
        open_video();
    } else if (video_ == Video::Showing) {
        if (std::optional<bool> watched = view_->poll()) finish_video(*watched);
    } else if (video_ == Video::Rewarded && frame >= close_due_frame_) {
        close_video();
    }
}

void StandInAdsNetwork::finish_load() {
    loading_ = false;
    const char* error = nullptr;
    // Tested before the chosen outcome, so a load that fails for want of a network leaves a
    // pending NoFill for the next one.
    if (!engine_.device().network_reachable()) {
        error = "no network";
    } else if (next_outcome_ == AdOutcome::NoFill) {
        error = "no fill";
        next_outcome_.reset();
    }
    loaded_ = error == nullptr;
    // Moved out first: a callback may start the next load.
    std::vector<AdLoadCallbacks> waiters;
    waiters.swap(load_waiters_);
    for (AdLoadCallbacks& w : waiters) {
        if (error && w.on_load_failed)
            w.on_load_failed(error);
        else if (!error && w.on_loaded)
            w.on_loaded();
    }
}

void StandInAdsNetwork::open_video() {
    video_ = Video::Showing;
    ++videos_opened_;
    view_->open(offer_, watch_to_end_);
    if (show_callbacks_.on_opened) {
        std::function<void()> opened = show_callbacks_.on_opened;
        opened();
    }
}

void StandInAdsNetwork::finish_video(bool watched) {
    if (watched) ++rewards_given_;
    if (watched && order_ == AdOutcome::CloseAfterReward) {
        // The reward now, the close a frame later: the video is still on screen in between.
        video_ = Video::Rewarded;
        close_due_frame_ = engine_.time().frame_count + 1;
        if (show_callbacks_.on_reward) {
            std::function<void()> reward = show_callbacks_.on_reward;
            reward();
        }
        return;
    }
    // Moved out first: on_closed often shows the next video or loads one.
    AdShowCallbacks callbacks = std::move(show_callbacks_);
    show_callbacks_ = {};
    // Cleared before the callbacks, so that on_closed can show the next video if one is loaded.
    video_ = Video::None;
    if (!watched) {
        if (callbacks.on_closed) callbacks.on_closed();
        return;
    }
    if (order_ != AdOutcome::RewardAfterClose) {
        if (callbacks.on_reward) callbacks.on_reward();
        if (callbacks.on_closed) callbacks.on_closed();
        return;
    }
    // The close first, the reward a frame later: the game must still pay, and only once.
    if (callbacks.on_closed) callbacks.on_closed();
    later_.post([reward = std::move(callbacks.on_reward)] {
        if (reward) reward();
    });
}

void StandInAdsNetwork::close_video() {
    AdShowCallbacks callbacks = std::move(show_callbacks_);
    show_callbacks_ = {};
    video_ = Video::None;
    if (callbacks.on_closed) callbacks.on_closed();
}

}  // namespace zg
