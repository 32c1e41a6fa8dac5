#pragma once
// Where a rewarded video is "shown". Headless, it is over a frame after it opens; in the window,
// AdVideoScreen (ad_video_screen.h) shows a full-screen countdown that the player watches or closes.
#include <optional>
#include <string_view>

#include "platform/time.h"

namespace zg {

class AdVideoView {
public:
    virtual ~AdVideoView() = default;
    // `offer` is what the game gives for watching, possibly empty; `watch_to_end` is what the
    // video is set to do (the automation's choice); a windowed view also lets the player close it
    // early.
    virtual void open(std::string_view offer, bool watch_to_end) = 0;
    // Asked once per frame after opening: nullopt while on screen, then whether it was watched to
    // the end. The view is closed once it has answered.
    virtual std::optional<bool> poll() = 0;
};

class HeadlessAdVideoView final : public AdVideoView {
public:
    void open(std::string_view, bool watch_to_end) override {
        open_ = true;
        watch_to_end_ = watch_to_end;
    }
    std::optional<bool> poll() override {
        if (!open_) return std::nullopt;
        open_ = false;
        return watch_to_end_;
    }

private:
    bool open_ = false;
    bool watch_to_end_ = false;
};

}  // namespace zg
