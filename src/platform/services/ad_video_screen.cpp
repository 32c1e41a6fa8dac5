/*
 * Shows the rewarded video as UI objects and turns time and clicks into a single yes-or-no answer.
 * open() resets the state, and build() makes the canvas and keeps references to the parts that
 * change. From then on each poll() either moves those parts on or settles the answer, closes the
 * screen and returns it. The close button reaches poll() only through the flag close_clicked_, and
 * everything timed is derived from opened_at_.
 */
#include "platform/services/ad_video_screen.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace zg {
namespace {

// A frame's worth of slack, so that 300 frames of 1/60 s make the full five seconds.
constexpr double kTolerance = 1e-6;

std::string countdown_text(int seconds) { return "Reward in " + std::to_string(seconds) + " s"; }

}  // namespace

AdVideoScreen::AdVideoScreen(Engine& engine) : engine_(engine) {}

// Takes down a canvas that is still showing. This calls into engine_, so the engine must outlive
// the view.
AdVideoScreen::~AdVideoScreen() {
    if (GameObject* c = canvas_.get()) engine_.destroy(c);
}

double AdVideoScreen::elapsed() const { return engine_.time().unscaled_time - opened_at_; }

int AdVideoScreen::seconds_left() const {
    if (!open_) return 0;
    // Rounds up, so the countdown reads 5 at the start and 0 only at the end. The tolerance
    // absorbs rounding in summed frame times: at 0.9999999999 s, 4.0000000001 would round up to 5,
    // but less 1e-6 it gives 4.
    return static_cast<int>(std::ceil(std::max(0.0, kVideoSeconds - elapsed() - kTolerance)));
}

void AdVideoScreen::open(std::string_view offer, bool watch_to_end) {
    // Opening over a running video drops that one, and poll() never reports an answer for it.
    if (open_) close();
    open_ = true;
    watch_to_end_ = watch_to_end;
    opened_at_ = engine_.time().unscaled_time;
    *close_clicked_ = false;
    // No countdown value equals -1, so the first poll() that stays open writes the text.
    shown_seconds_ = -1;
    build(offer);
}

void AdVideoScreen::build(std::string_view offer) {
    Engine::BuildScope scope(engine_);
    Canvas* canvas = make_canvas(engine_, kCanvasName, kSortOrder);
    GameObject& root = canvas->game_object();
    root.dont_destroy_on_load();
    canvas_ = &root;

    Image* picture = make_image(root, "Picture", {}, {}, Color{0.04f, 0.04f, 0.07f, 1.0f});
    picture->get_component<RectTransform>()->stretch();

    // Something moving, so it reads as a video rather than a dialog.
    Image* star = make_image(root, "Star", {260, 260}, "star", Color{1.0f, 0.8f, 0.25f, 1});
    star->get_component<RectTransform>()->set_anchored_position({0, 520});
    star_ = star;

    Text* title = make_text(root, "Title", "Rewarded video", {900, 110}, 72);
    title->set_bold(true);
    title->get_component<RectTransform>()->set_anchored_position({0, 260});

    // What the player watches for, in the game's words; nothing when the game said nothing.
    if (!offer.empty()) {
        Text* gives = make_text(root, "Offer", std::string(offer), {900, 70}, 44);
        gives->set_color({1.0f, 0.85f, 0.35f, 1});
        gives->get_component<RectTransform>()->set_anchored_position({0, 160});
    }

    Text* countdown = make_text(root, "Countdown", countdown_text(static_cast<int>(kVideoSeconds)), {900, 90}, 56);
    countdown->get_component<RectTransform>()->set_anchored_position({0, -40});
    countdown_ = countdown;

    Image* track = make_image(root, "Track", {800, 28}, "circle", Color{1, 1, 1, 0.18f});
    track->get_component<RectTransform>()->set_anchored_position({0, -160});
    Image* bar = make_image(track->game_object(), "Progress", {}, "circle", Color{1.0f, 0.78f, 0.2f, 1});
    bar->get_component<RectTransform>()->stretch();
    bar->set_type(ImageType::Filled);
    bar->set_fill_method(FillMethod::Horizontal);
    bar->set_fill_origin(fill_origin::Left);
    bar->set_fill_amount(0);
    progress_ = bar;

    Button* close = make_button(root, kCloseButton, "Close", {220, 110});
    close->get_component<RectTransform>()->place({1, 1}, {-40, -60}, {220, 110});
    Image* face = close->get_component<Image>();
    face->set_sprite("button");
    face->set_color({1, 1, 1, 0.22f});
    close->game_object().find("label")->get_component<Text>()->set_color(Color::white());
    // The click only sets the flag and poll() does the closing, so the canvas is not destroyed
    // from inside its own button's callback.
    close->on_click.add([flag = close_clicked_] { *flag = true; });
}

void AdVideoScreen::close() {
    // With the reference reset below, a later close() or the destructor finds no canvas and does
    // not destroy it twice.
    if (GameObject* c = canvas_.get()) engine_.destroy(c);
    canvas_.reset();
    countdown_.reset();
    progress_.reset();
    star_.reset();
    open_ = false;
}

std::optional<bool> AdVideoScreen::poll() {
    if (!open_) return std::nullopt;
    const double t = elapsed();
    std::optional<bool> answer;
    // The order decides ties: a click in the very frame the video ends still counts as closed
    // early. With watch_to_end_ false the one-second case is met before the five-second one, so
    // that video never gives a reward.
    if (!canvas_)
        answer = false;  // taken down by someone else: nobody watched it
    else if (*close_clicked_)
        answer = false;
    else if (!watch_to_end_ && t + kTolerance >= kGiveUpSeconds)
        answer = false;
    else if (t + kTolerance >= kVideoSeconds)
        answer = true;
    if (answer) {
        // Closing first makes the answer a one-time event: the next poll() finds open_ false and
        // returns nullopt.
        close();
        return answer;
    }
    // The text changes once a second, not every frame.
    const int left = seconds_left();
    if (left != shown_seconds_) {
        shown_seconds_ = left;
        if (Text* text = countdown_.get()) text->set_text(countdown_text(left));
    }
    if (Image* bar = progress_.get()) bar->set_fill_amount(static_cast<float>(t / kVideoSeconds));
    if (Image* star = star_.get()) {
        // 45 degrees a second, so 225 degrees over the five seconds, while the scale swings
        // between 0.92 and 1.08 about every 1.26 s.
        const float turn = static_cast<float>(t * 45.0);
        const float pulse = 1.0f + 0.08f * std::sin(static_cast<float>(t) * 5.0f);
        star->transform().set_local_euler_angles({0, 0, turn});
        star->transform().set_local_scale({pulse, pulse, 1});
    }
    return std::nullopt;
}

}  // namespace zg
