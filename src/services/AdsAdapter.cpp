/*
 * Loads rewarded videos, shows them on request and pays the caller when the network reports the
 * reward. awake() settles which adapter survives, start() initialises the network, and the
 * callback of that step begins the first load. From then on a show that closes or fails to open
 * requests the next video. The request travels inside the show's own reward callback to
 * OnRewarded(), which pays, counts the view and sends the events. Network callbacks reach the
 * adapter through a Ref and check it first, since it may be gone when they run.
 */
#include "services/AdsAdapter.h"

#include <exception>
#include <limits>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/device_services.h"
#include "platform/services/rewarded_ads_network.h"
#include "services/VantorRemote.h"

namespace {

// The shortest text that reads back as the same amount ("1", "2.5").
std::string amount_text(double amount) {
    char buffer[32];
    char* end = zg::write_shortest(amount, buffer, buffer + sizeof buffer);
    // A null end from the writer becomes "?" in the log line.
    return end ? std::string(buffer, end) : std::string("?");
}

}  // namespace

// rw_id is declared before settings_, so it copies the ad unit from the parameter before the move
// takes the strings away. Swapping the two declarations would break this.
AdsAdapter::AdsAdapter(AdsSettings settings) : rw_id(settings.rewarded_ad_unit), settings_(std::move(settings)) {}

void AdsAdapter::awake() {
    if (instance && instance != this) {
        // The flag keeps start() from initialising the network a second time if it still runs on
        // the duplicate.
        duplicate_ = true;
        zg::GameObject* holder = game_object().parent() ? game_object().parent() : &game_object();
        engine().destroy(holder);
        return;
    }
    instance = this;
    zg::GameObject* holder = game_object().parent() ? game_object().parent() : &game_object();
    holder->dont_destroy_on_load();
    if (!settings_.development_build) zg::set_logging_enabled(false);
}

void AdsAdapter::start() {
    if (duplicate_) return;
    // Our network always calls back inside the frame loop, which is what the game needs.
    zg::Ref<AdsAdapter> self(this);
    // The first load waits for this callback, so no video is requested before initialisation has
    // finished.
    engine().ads().initialise(settings_.app_key, [self] {
        if (AdsAdapter* a = self.get()) {
            a->initialized = true;
            a->LoadRewardedAd();
        }
    });
    EnsureAppOpenManager();
    pause_listener_ = engine().device().lifecycle().add_pause_listener([self](bool paused) {
        if (AdsAdapter* a = self.get()) a->OnAppStateChanged(paused);
    });
}

void AdsAdapter::on_destroy() {
    // An id of 0 means no listener was added, as on a duplicate, which leaves start() early.
    if (pause_listener_) engine().device().lifecycle().remove_listener(pause_listener_);
    pause_listener_ = 0;
    // A dying duplicate must not clear the pointer to the surviving adapter.
    if (instance == this) instance = nullptr;
}

void AdsAdapter::OnAppStateChanged(bool paused) {
    zg::log_info(paused ? "App State is Background" : "App State is Foreground");
    if (!paused) EnsureAppOpenManager();
}

void AdsAdapter::EnsureAppOpenManager() {
    // Creates the manager once; the calls made on each return to the foreground then find it and
    // do nothing.
    if (!app_open_) app_open_ = std::make_unique<AppOpenAdManager>(settings_.app_open_ad_unit);
}

void AdsAdapter::LoadRewardedAd() {
    // Cleared before the request, so a show asked for while the load is pending goes straight to
    // onFail. on_loaded sets it again.
    rewardedAd = false;
    zg::log_info("Loading the rewarded ad.");
    zg::Ref<AdsAdapter> self(this);
    zg::AdLoadCallbacks callbacks;
    callbacks.on_loaded = [self] {
        AdsAdapter* a = self.get();
        if (!a) return;
        // Our network gives no response details; the unit that answered is the useful part.
        zg::log_info("Rewarded ad loaded with response : " + a->rw_id);
        a->rewardedAd = true;
    };
    // Deliberately no retry: a failed load leaves the game without rewarded videos for the run.
    callbacks.on_load_failed = [](const std::string& error) {
        zg::log_error("Rewarded ad failed to load an ad with error : " + error);
    };
    engine().ads().load(rw_id, std::move(callbacks));
}

void AdsAdapter::ShowRewardedVideo(std::function<void()> onComplete, std::function<void()> onFail, int32_t level,
                                   where placement, std::string_view offer) {
    zg::RewardedAdsNetwork& ads = engine().ads();
    // Both the adapter's own flag and the network's answer must agree before a show starts.
    if (!rewardedAd || !ads.can_show()) {
        if (onFail) onFail();
        return;
    }
    zg::Ref<AdsAdapter> self(this);
    zg::AdShowCallbacks callbacks;
    callbacks.on_opened = [] { zg::log_info("Rewarded ad full screen content opened."); };
    // A video pays once, whatever the network reports and in whatever order (some report the
    // reward after the close, or twice).
    callbacks.on_reward = [self, request = Request{std::move(onComplete), level, placement},
                           paid = std::make_shared<bool>(false)] {
        // The flag sits behind a shared_ptr, so copies of this callback share it. It is set before
        // the payout, so a second report arriving during onComplete pays nothing.
        if (*paid) return;
        *paid = true;
        if (AdsAdapter* a = self.get()) a->OnRewarded(request);
    };
    callbacks.on_closed = [self] {
        zg::log_info("Rewarded ad full screen content closed.");
        zg::log_info("Rewarded Ad full screen content closed.");
        // Loading hangs on the close, not on the reward, so a video closed early is replaced too.
        if (AdsAdapter* a = self.get()) a->LoadRewardedAd();
    };
    callbacks.on_failed_to_open = [self](const std::string& error) {
        const std::string message = "Rewarded ad failed to open full screen content with error : " + error;
        zg::log_error(message);
        zg::log_error(message);
        if (AdsAdapter* a = self.get()) a->LoadRewardedAd();
    };
    ads.show(where_name(placement), std::move(callbacks), offer);
}

void AdsAdapter::OnRewarded(const Request& request) {
    zg::log_info("Rewarded ad rewarded the user. Type: " + settings_.reward_type +
                 ", amount: " + amount_text(settings_.reward_amount) + ".");
    // The caller is paid before the store and analytics are touched, so neither can hold up the
    // reward.
    if (request.onComplete) request.onComplete();

    // Stops at the largest 32-bit count instead of wrapping to a negative one.
    const int32_t before = adscount();
    const int32_t count = before < std::numeric_limits<int32_t>::max() ? before + 1 : before;
    set_adscount(count);

    const std::string level = std::to_string(request.level);
    const std::string placement(where_name(request.placement));
    // A count of 1 sends three events; from 2 on only the two below go out. For level 7 and a
    // count of 2 their names begin "level 7 rw at" and "ads_count 2 at", and "7" is both key and
    // value.
    if (count == 1) LogAFAndFB("unique_user", level, level);
    LogAFAndFB("level " + level + " rw at " + placement, level, level);
    LogAFAndFB("ads_count " + std::to_string(count) + " at " + placement, level, level);
}

int32_t AdsAdapter::adscount() const { return PrefData(engine()).adscount(); }

void AdsAdapter::set_adscount(int32_t value) { PrefData(engine()).set_adscount(value); }

void AdsAdapter::LogAFAndFB(std::string_view eventName, std::string_view key, std::string_view value) {
    // Being static, the method has no engine of its own and borrows the one of the live adapter.
    if (!instance) return;
    zg::Engine& engine = instance->engine();
    if (!VantorRemote::initialized(engine)) return;
    // An exception escaping here would make OnRewarded() skip its remaining events.
    try {
        engine.analytics().log_event(eventName, key, value);
    } catch (const std::exception& e) {
        zg::log_error(std::string("analytics: sending \"") + std::string(eventName) + "\" failed: " + e.what());
    }
}
