#pragma once
// The rewarded video as the window shows it: a full-screen canvas over everything else (a dark
// picture with a turning star, "Rewarded video", what watching gives, the seconds left, a bar that
// fills as it plays, a close button).
// Watched to the end, it reports a reward; closed before the end, a close without one. It counts
// unscaled time, so a paused game does not stop the video.
//
// The automation's choice still counts: a video set not to be watched to the end (`ads close`)
// is closed by its viewer after kGiveUpSeconds. Only UI model objects are made here; the UI pass
// draws them, and the canvas's full-screen picture takes every touch meant for the game below.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/object.h"
#include "platform/services/ad_video_view.h"

namespace zg {

class Engine;
class GameObject;
class Image;
class Text;

class AdVideoScreen final : public AdVideoView {
public:
    static constexpr double kVideoSeconds = 5.0;
    static constexpr double kGiveUpSeconds = 1.0;
    // Above any screen of the game.
    static constexpr int kSortOrder = 30000;
    static constexpr const char* kCanvasName = "AdVideo";
    static constexpr const char* kCloseButton = "btn_ad_close";

    explicit AdVideoScreen(Engine& engine);
    ~AdVideoScreen() override;
    AdVideoScreen(const AdVideoScreen&) = delete;
    AdVideoScreen& operator=(const AdVideoScreen&) = delete;

    void open(std::string_view offer, bool watch_to_end) override;
    std::optional<bool> poll() override;

    bool on_screen() const { return open_; }
    // Whole seconds still to watch, as the countdown shows them.
    int seconds_left() const;

private:
    void build(std::string_view offer);
    void close();
    double elapsed() const;

    Engine& engine_;
    Ref<GameObject> canvas_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Image> star_;
    // Set by the close button; shared so that a click after this view is gone is harmless.
    std::shared_ptr<bool> close_clicked_ = std::make_shared<bool>(false);
    bool open_ = false;
    bool watch_to_end_ = true;
    double opened_at_ = 0;
    int shown_seconds_ = -1;
};

}  // namespace zg
