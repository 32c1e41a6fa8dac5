#pragma once
// The only place that talks to the ad network. It initialises the network on its first frame,
// keeps one rewarded video loaded, shows it on request and pays out through the caller's
// callback, counts paid-out views in the store ("ads_count") and sends three analytics events
// per view. It also owns the log policy: a build that is not a development build switches the
// log off when the adapter is created.
//
// One adapter lives from the splash scene to the end of the program; a second one created later
// destroys its holder object at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/services/lifecycle_events.h"
#include "services/AdsSettings.h"
#include "services/AppOpenAdManager.h"
#include "services/where.h"

class AdsAdapter final : public zg::Component {
public:
    static inline AdsAdapter* instance = nullptr;

    explicit AdsAdapter(AdsSettings settings = {});

    // Runs `onComplete` when the viewer has earned the reward, or `onFail` at once when no video
    // is ready. Closing early or a video that fails to open runs neither. Either may be empty.
    // `offer` tells the player what watching gives ("Watch to get 1,820 coins"); the video shows it.
    void ShowRewardedVideo(std::function<void()> onComplete, std::function<void()> onFail, int32_t level,
                           where placement, std::string_view offer = {});
    // Drops any held video and asks for a new one.
    void LoadRewardedAd();

    // Rewarded views that paid out, over all runs; read from and written to the store each time.
    int32_t adscount() const;
    void set_adscount(int32_t value);

    // One analytics event with one text parameter; dropped while analytics is not ready or no
    // adapter exists. A failing client is logged, never passed to the caller.
    static void LogAFAndFB(std::string_view eventName, std::string_view key, std::string_view value);

    bool initialized = false;  // the network finished initialising
    std::string rw_id;         // the rewarded ad unit
    bool rewardedAd = false;   // a loaded video is held for the next show
    const AppOpenAdManager* app_open_manager() const { return app_open_.get(); }
    const AdsSettings& settings() const { return settings_; }

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    // What a show was asked for; it travels with its own video, so a request refused while
    // another video is on screen can never take that video's reward.
    struct Request {
        std::function<void()> onComplete;
        int32_t level = 0;
        where placement = where::rw_add_coin_in_home;
    };

    void OnRewarded(const Request& request);
    void EnsureAppOpenManager();
    void OnAppStateChanged(bool paused);

    AdsSettings settings_;
    std::unique_ptr<AppOpenAdManager> app_open_;
    zg::LifecycleEvents::ListenerId pause_listener_ = 0;
    bool duplicate_ = false;
};
