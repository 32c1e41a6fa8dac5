/*
 * Deals the wheel's slices, draws and stores a winner, and plays the turn and the payout display.
 * Show fills rewards through DealSlices and starts the blinking light. Spin picks an index from
 * that list, writes the prize to the store, starts the turn and schedules EndOfTurn, which only
 * displays what is already stored. spin_completed is the shared gate: it is false from the start
 * of a turn until EndOfTurn, and Spin refuses to run while it is false. The video path joins the
 * same flow by calling Spin once the reward arrives.
 */
#include "ui/LuckyWheelPopup.h"

#include <algorithm>
#include <string>

#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "framework/SoundControl.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/MirekXBRINDLE.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

// A price of 12,345 gives 12 whole thousands and a step of 12,000; a price of 999 gives 0, so the
// floor of 50 applies.
int64_t LuckyWheelPopup::PriceStep(int64_t price) {
    const int64_t thousands = CoinMath::Truncate(static_cast<float>(price) / 1000.0f);
    return std::max(CoinMath::Mul(thousands, 1000), kSliceFloor);
}

void LuckyWheelPopup::Show(const std::any& data) {
    Popup::Show(data);
    // The pointer form of any_cast yields null for empty data or another type, so anything but a
    // bool true offers the video button.
    const bool* flag = std::any_cast<bool>(&data);
    const bool free = flag && *flag;
    set_active(btn_spin, free);
    set_active(btn_spin_video, !free);
    spin_completed = true;
    DealSlices();
    StartLight();
}

void LuckyWheelPopup::DealSlices() {
    Random& random = engine().random();
    const int32_t level = PrefData(engine()).level_unlock();
    const BattleLink* battle = BattleLink::instance;
    // The cheaper unit sets the scale: prices of 3,400 and 2,900 give steps of 3,000 and 2,000, so
    // coin slices run from 2,000 to 8,000. With no battle both prices count as 0 and the slices
    // run from 50 to 200.
    const int64_t step = std::min(PriceStep(battle ? battle->PriceAnimal() : 0),
                                  PriceStep(battle ? battle->PriceHuman() : 0));
    rewards.clear();
    bool coin_made = false;
    for (int32_t i = 0; i < kSlices; ++i) {
        LuckyReward slice;
        // The upper bound of range is exclusive, so one draw in five makes a key slice.
        if (random.range(0, 5) == 0) {
            slice._type = LuckyReward::type::key;
            slice.count = random.range(1, kMaxKeySlice + 1);
        } else if (!coin_made) {
            // The first slice that is not a key becomes the jackpot, so there is at most one, and
            // with eight slices at least seven can be won. Priority 0 is what keeps Spin from
            // choosing it.
            coin_made = true;
            slice.priority = 0;
            slice.count = static_cast<int32_t>(
                std::clamp<int64_t>(RewardsContent::StepAt(jackpots, level), 0, INT32_MAX));
        } else {
            // A slice's count is 32-bit: late prices are held at its top.
            slice.count = static_cast<int32_t>(
                std::min<int64_t>(CoinMath::Mul(step, random.range(1, kMaxSliceFactor + 1)), INT32_MAX));
        }
        rewards.push_back(slice);
    }
    // The layout lists may be shorter than rewards or hold empty references, so each slice is
    // matched to its icon and its label separately.
    for (size_t i = 0; i < rewards.size(); ++i) {
        const LuckyReward& slice = rewards[i];
        const bool coin = slice._type == LuckyReward::type::coin;
        if (i < rewards_obj.size())
            if (GameObject* o = rewards_obj[i].get(); o && o->child_count() > 0) {
                GameObject* holder = o->child(0);
                if (holder->child_count() > 0) holder->child(0)->set_active(coin);
                if (holder->child_count() > 1) holder->child(1)->set_active(!coin);
            }
        if (i < txt_rewards.size())
            if (Text* label = txt_rewards[i].get()) {
                label->set_text(Utils::GetNumberAroundString(slice.count));
                // The labels are reused at the next opening, when the jackpot may sit elsewhere,
                // so the other slices must be set back to white.
                if (slice.priority == 0)
                    label->set_color({kJackpotColor[0], kJackpotColor[1], kJackpotColor[2], kJackpotColor[3]});
                else
                    label->set_color(Color::white());
            }
    }
}

void LuckyWheelPopup::StartLight() {
    // Stopping the earlier blink first keeps two loops from toggling the same object against each
    // other.
    stop_sequence(light_);
    set_active(light, true);
    light_ = start_sequence(IELight());
}

Sequence LuckyWheelPopup::IELight() {
    // This loop has no end of its own and runs until light_ is stopped. The light is looked up
    // again after each wait because it may have gone meanwhile.
    for (;;) {
        co_await wait_seconds(kLightBlinkSeconds);
        if (GameObject* l = light.get()) l->set_active(!l->active_self());
    }
}

void LuckyWheelPopup::Hide() {
    // During a turn the first close request is only counted; once try_close is above 0, a request
    // closes the popup even while the wheel turns.
    if (!spin_completed && try_close <= 0) {
        ++try_close;
        return;
    }
    Popup::Hide();
}

void LuckyWheelPopup::Spin(bool freeSpin) {
    if (!spin_completed || rewards.empty()) return;
    // The winner is drawn among the slices that can be won (the jackpot never is).
    std::vector<int32_t> winnable;
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].priority == 1) winnable.push_back(static_cast<int32_t>(i));
    // The draw below repeats until it hits a slice with priority 1, so without this check a list
    // with no such slice would loop forever.
    if (winnable.empty()) return;
    int32_t k = 0;
    // Drawing again after a miss keeps the odds equal: with one jackpot among eight slices, each
    // of the other seven wins one time in seven.
    do {
        k = engine().random().range(0, static_cast<int>(rewards.size()));
    } while (rewards[static_cast<size_t>(k)].priority != 1);

    // The prize is stored before the wheel turns, so a spin that is cut short (the app killed
    // mid-turn) is never lost nor paid again; the turn only shows it.
    const LuckyReward& slice = rewards[static_cast<size_t>(k)];
    PrefData pref(engine());
    if (slice._type == LuckyReward::type::key) {
        // A key slice adds a single key whatever count it shows, and the total is held at
        // kKeySlotCount.
        const int32_t held = pref.key_count();
        pref.set_key_count(held < kKeySlotCount ? held + 1 : kKeySlotCount);
    } else {
        pref.set_long_coin(CoinMath::Pay(pref.long_coin(), slice.count));
    }
    // This must come before any change to the popup's state: on a failed write spin_completed is
    // still true and the wheel has not moved, so another spin can start.
    if (!pref.all_stored()) {
        UIController::NoticeNotStored();
        return;
    }

    stop_sequence(light_);
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->wheel, 1.0f);
    spin_completed = false;
    won_index = k;
    if (GameObject* w = wheel.get()) {
        // TurnDegrees counts from an upright wheel and the rotation is added to the current angle,
        // so the angle left by the last spin has to be cleared first. Slice 3 turns 45 * 5 + 1080
        // = 1305 degrees, three full turns and 225 more.
        w->transform().set_local_euler_angles({0.0f, 0.0f, 0.0f});
        engine().tweens().kill(w);
        engine().tweens().local_rotate(*w, {0.0f, 0.0f, -static_cast<float>(TurnDegrees(k))}, kTurnSeconds,
                                       RotateMode::LocalAxisAdd);
    }
    // Not tied to the popup: a spin whose popup was closed still finishes.
    Ref<LuckyWheelPopup> self(this);
    engine().tweens().delayed_call(kTurnSeconds, [self, k] {
        if (LuckyWheelPopup* p = self.get()) p->EndOfTurn(k);
    });
    // Only a free spin moves the free-spin clock; a spin paid by video leaves spin_at as it was.
    if (freeSpin) spin_at = static_cast<float>(engine().time().game_time);
    if (UIController* ui = UIController::instace) ui->WheelCountdown();
    set_active(btn_spin, false);
}

// Runs when the wheel stops and must not pay anything, since Spin has already stored the prize. It
// reopens the gate for the next spin before the index check, so an index outside the list cannot
// leave the wheel locked.
void LuckyWheelPopup::EndOfTurn(int32_t k) {
    spin_completed = true;
    if (k < 0 || static_cast<size_t>(k) >= rewards.size()) return;
    const LuckyReward slice = rewards[static_cast<size_t>(k)];
    log_info("claim " + std::to_string(slice.count) + " | " + std::to_string(static_cast<int32_t>(slice._type)));
    set_active(btn_spin_video, true);
    const int32_t level = HomeRewards::LevelNumber(engine());
    // The holder stays null when the slice has no object or no child; the branches below then do
    // without the icon.
    GameObject* holder = static_cast<size_t>(k) < rewards_obj.size() && rewards_obj[k] &&
                                 rewards_obj[k]->child_count() > 0
                             ? rewards_obj[k]->child(0)
                             : nullptr;
    if (slice._type == LuckyReward::type::key) {
        UIController* ui = UIController::instace;
        GameObject* icon = holder && holder->child_count() > 1 ? holder->child(1) : nullptr;
        GameObject* slot = ui ? ui->GetKey() : nullptr;
        const RectTransform* from = icon ? icon->get_component<RectTransform>() : nullptr;
        const RectTransform* to = slot ? slot->get_component<RectTransform>() : nullptr;
        // The flight needs both ends: the icon on the slice and the key slot on the home screen.
        // If either is missing, the key display is updated at once instead.
        if (ui && from && to) {
            const Image* look = icon->get_component<Image>();
            Image* copy = make_image(ui->game_object(), "key_flight", from->size() * kKeyFlightScale,
                                     look ? look->sprite() : "key");
            copy->set_raycast_target(false);
            RectTransform* rect = copy->get_component<RectTransform>();
            const Vec2 start = from->canvas_pivot_position();
            const Vec2 end = to->canvas_pivot_position();
            rect->set_canvas_pivot_position(start);
            GameObject* flying = &copy->game_object();
            // The tween runs t from 0 to 1 and places the copy on the straight line between the
            // two points, so at t = 0.5 it is halfway.
            engine()
                .tweens()
                .value<float>(
                    flying, [] { return 0.0f; },
                    [rect, start, end](const float& t) { rect->set_canvas_pivot_position(start + (end - start) * t); },
                    1.0f, kKeyFlightSeconds)
                .on_complete([flying] {
                    // The key display changes only when the copy lands, and the controller is
                    // fetched again because it may be gone after the flight.
                    if (UIController* c = UIController::instace) c->AddKeyUI();
                    flying->set_active(false);
                    flying->engine().destroy(flying);
                });
        } else if (ui) {
            ui->AddKeyUI();
        }
        MirekXBRINDLE::Instance().LogResource(level, FlowType::Source, "spin", "spin", "key", 1);
    } else {
        HomeRewards::PlayCollectCoin();
        GameObject* coin_icon = holder && holder->child_count() > 0 ? holder->child(0) : nullptr;
        // The stored total already includes this prize, so it is passed as it stands; adding
        // slice.count would show it twice.
        HomeRewards::ShowCoins(PrefData(engine()).long_coin(), coin_icon);
        MirekXBRINDLE::Instance().LogResource(level, FlowType::Source, "spin", "spin", "coin", slice.count);
    }
    // A popup closed during the turn still gets here, and its light should not start blinking
    // while it is hidden.
    if (game_object().active_in_hierarchy()) StartLight();
}

void LuckyWheelPopup::SpinVideo() {
    Ref<LuckyWheelPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::btn_spin_by_video,
        [self] {
            // The popup may have gone while the video played, so the reference is checked before
            // the spin.
            if (LuckyWheelPopup* p = self.get()) p->Spin(false);
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, "Watch to spin the wheel");
}
