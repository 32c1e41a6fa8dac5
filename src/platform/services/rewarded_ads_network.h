#pragma once
// Rewarded video ads, as an ad network's SDK offers them: initialise with the app key, load a
// video for an ad unit, show it at a placement. Every callback arrives in the frame loop's
// service phase (pump), a frame or more after the call that asked, never inside it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zg {

struct AdLoadCallbacks {
    std::function<void()> on_loaded;
    std::function<void(const std::string& error)> on_load_failed;
};

struct AdShowCallbacks {
    std::function<void()> on_opened;
    std::function<void()> on_reward;  // watched to the end; comes before on_closed
    std::function<void()> on_closed;
    std::function<void(const std::string& error)> on_failed_to_open;
};

class RewardedAdsNetwork {
public:
    virtual ~RewardedAdsNetwork() = default;

    virtual void initialise(std::string_view app_key, std::function<void()> on_initialised) = 0;
    virtual bool initialised() const = 0;
    // Loading while a load is under way joins it; loading while a video is ready reports it ready.
    virtual void load(std::string_view ad_unit_id, AdLoadCallbacks callbacks) = 0;
    virtual bool is_loaded() const = 0;
    // A video is loaded and none is on screen.
    virtual bool can_show() const = 0;
    // Shows the loaded video. Without one, on_failed_to_open comes instead. Either way the video
    // is used up: the next show needs another load. `offer` is what the game gives for watching,
    // in the player's words ("Watch to get 1,820 coins"); a network that shows it may, and empty
    // says nothing.
    virtual void show(std::string_view placement, AdShowCallbacks callbacks, std::string_view offer) = 0;
    void show(std::string_view placement, AdShowCallbacks callbacks) { show(placement, std::move(callbacks), {}); }
    virtual bool showing() const = 0;

    virtual void pump() = 0;
};

// What the next video does, as the automation chooses it (`ads
// reward|close-reward|reward-late-close|close|nofill|fail`).
enum class AdOutcome {
    Reward,            // watched to the end: opened, reward, closed
    RewardAfterClose,  // watched to the end, as some networks report it: opened, closed, then reward
    CloseAfterReward,  // watched to the end: opened, reward, and the close only a frame later
    Close,             // closed early: opened, closed, no reward
    NoFill,            // the next load fails
    Fail,              // the next show fails to open
};

std::optional<AdOutcome> parse_ad_outcome(std::string_view word);
const char* ad_outcome_name(AdOutcome outcome);

}  // namespace zg
