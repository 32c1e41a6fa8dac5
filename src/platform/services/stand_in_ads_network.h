#pragma once
// Our own rewarded-ads network: behaves as an ad SDK does from the game's side, without one.
// Initialising and loading complete a frame after they are asked (loading fails while the
// device has no network); a shown video opens a frame later and, headless, ends the frame after.
// The automation picks what the next video does (set_next_outcome); each choice is used once,
// then videos are watched to the end again.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_video_view.h"
#include "platform/services/frame_callbacks.h"
#include "platform/services/rewarded_ads_network.h"

namespace zg {

class Engine;

class StandInAdsNetwork final : public RewardedAdsNetwork {
public:
    explicit StandInAdsNetwork(Engine& engine, std::unique_ptr<AdVideoView> view = nullptr);
    ~StandInAdsNetwork() override;

    void initialise(std::string_view app_key, std::function<void()> on_initialised) override;
    bool initialised() const override { return initialised_; }
    void load(std::string_view ad_unit_id, AdLoadCallbacks callbacks) override;
    bool is_loaded() const override { return loaded_; }
    bool can_show() const override { return loaded_ && video_ == Video::None; }
    void show(std::string_view placement, AdShowCallbacks callbacks, std::string_view offer = {}) override;
    // What the video on screen (or the last one) offered.
    const std::string& offer() const { return offer_; }
    bool showing() const override { return video_ != Video::None; }
    void pump() override;

    // Replaces any earlier choice. NoFill waits for the next load; the others for the next show.
    void set_next_outcome(AdOutcome outcome) { next_outcome_ = outcome; }
    // What the next video will do (Reward when nothing was chosen).
    AdOutcome next_outcome() const { return next_outcome_.value_or(AdOutcome::Reward); }
    void set_video_view(std::unique_ptr<AdVideoView> view);

    const std::string& app_key() const { return app_key_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    int videos_opened() const { return videos_opened_; }
    int rewards_given() const { return rewards_given_; }

private:
    // Rewarded: the reward was reported and the close is still to come.
    enum class Video { None, Opening, Showing, Rewarded };

    void finish_load();
    void open_video();
    void finish_video(bool watched);
    void close_video();
    void fail_to_open(AdShowCallbacks& callbacks, const char* error);

    Engine& engine_;
    FrameCallbacks later_;
    std::unique_ptr<AdVideoView> view_;
    std::optional<AdOutcome> next_outcome_;
    std::string app_key_;
    std::string ad_unit_id_;
    bool initialise_asked_ = false;
    bool initialised_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    uint64_t load_due_frame_ = 0;
    std::vector<AdLoadCallbacks> load_waiters_;
    Video video_ = Video::None;
    uint64_t open_due_frame_ = 0;
    std::string placement_;
    std::string offer_;
    bool watch_to_end_ = false;
    AdOutcome order_ = AdOutcome::Reward;  // in which order a watched video reports
    uint64_t close_due_frame_ = 0;
    AdShowCallbacks show_callbacks_;
    int videos_opened_ = 0;
    int rewards_given_ = 0;
};

}  // namespace zg
