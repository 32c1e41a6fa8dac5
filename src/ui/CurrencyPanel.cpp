/*
 * Shows a currency total on a label and plays bursts of icons that fly to the panel's Coin.
 * CountCoin rolls the label from pre_coin to a new total. Animated resolves its source to a canvas
 * point, SpawnEffect queues hidden clones there, and IEBurst later takes them out and gives each
 * to Fly, which scatters it, sends it to Coin and destroys it.
 */
#include "ui/CurrencyPanel.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene3d/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/CurrencyIcon.h"
#include "ui/Utils.h"

using namespace zg;

void CurrencyPanel::start() {
    // Read at once, so a count begun before Init runs a frame later already starts from the stored
    // total.
    pre_coin = StoredTotal();
    start_sequence(IEStart());
}

Sequence CurrencyPanel::IEStart() {
    // One frame later, so whoever writes the balances while the scene starts is read too.
    co_await next_frame();
    Init();
}

std::string CurrencyPanel::ShortText(int64_t value) const { return Utils::GetNumberAroundString(value); }

void CurrencyPanel::ShowOnLabel(int64_t value) {
    if (Text* label = txtCoin.get()) label->set_text(ShortText(value));
}

void CurrencyPanel::CountCoin(int64_t totalValue) {
    // The setter below moves pre_coin along with the label, so a later count starts from the
    // number then on show.
    const int64_t from = pre_coin;
    engine().tweens().value<int64_t>(
        this, [from] { return from; },
        [this](const int64_t& v) {
            pre_coin = v;
            ShowOnLabel(v);
        },
        totalValue, kCountSeconds);
}

void CurrencyPanel::Animated(const GameObject& source) {
    // An interface element already has a canvas position. Anything else is taken from the world
    // through the main camera to the screen, and from there to the canvas.
    if (auto* rect = source.get_component<RectTransform>()) {
        Vec2 p = rect->canvas_pivot_position();
        Animated(Vec3(p, 0));
        return;
    }
    Camera* camera = Camera::main(engine());
    Canvas* canvas = root_canvas_of(game_object());
    if (!camera || !canvas) {
        log_warning("currency burst skipped: no camera or canvas to place " + source.name());
        return;
    }
    Vec3 screen = camera->world_to_screen_point(source.transform().position());
    Animated(Vec3(canvas->screen_to_canvas(Vec2(screen)), 0));
}

void CurrencyPanel::Animated(const Vec3& collectedPos) {
    // The clones are made before the wait in IEBurst, so that sequence finds them ready in the
    // queue.
    SpawnEffect(collectedPos);
    start_sequence(IEBurst(collectedPos));
}

void CurrencyPanel::ClearQueue() {
    // Icons of a replaced burst were never shown and never will be.
    for (auto& icon : effectQueueCoin)
        if (GameObject* o = icon.get()) engine().destroy(o);
    effectQueueCoin.clear();
}

void CurrencyPanel::SpawnEffect(const Vec3& pos) {
    ClearQueue();
    GameObject* coin = Coin.get();
    if (!coin) return;
    // The clones copy the sprite, colour and size of Coin, with a white 80 by 80 image for
    // whatever it lacks.
    const Image* look = coin->get_component<Image>();
    const RectTransform* coin_rect = coin->get_component<RectTransform>();
    const Vec2 size = coin_rect ? coin_rect->size() : Vec2(80, 80);
    for (int32_t i = 0; i < maxClone; ++i) {
        Image* image = make_image(game_object(), coin->name() + "(Clone)", size, look ? look->sprite() : "",
                                  look ? look->color() : Color::white());
        // Flying icons must not catch touches meant for the buttons beneath them.
        image->set_raycast_target(false);
        GameObject& icon = image->game_object();
        icon.add_component<CurrencyIcon>();
        // The first leg starts from wherever the icon stands, so it has to be placed at the source
        // beforehand.
        image->get_component<RectTransform>()->set_canvas_pivot_position(Vec2(pos));
        icon.set_active(false);
        effectQueueCoin.emplace_back(&icon);
    }
}

// The position is taken by value because the sequence goes on after the caller's Vec3 is gone.
Sequence CurrencyPanel::IEBurst(Vec3 collectedPos) {
    co_await wait_seconds(kBurstDelay);
    // The queue read here is the panel's current one: a newer burst's icons fly instead.
    for (int32_t i = 0; i < maxClone; ++i) {
        // When another burst has already taken the icons, the remaining passes do nothing.
        if (effectQueueCoin.empty()) continue;
        GameObject* icon = effectQueueCoin.front().get();
        // Removed before it flies, so a later ClearQueue cannot destroy it on its way.
        effectQueueCoin.pop_front();
        if (!icon) continue;
        icon->set_active(true);
        Random& random = engine().random();
        const float dx = random.range(-distance, distance);
        const float dy = random.range(-distance, distance);
        // Each icon scatters to a random point in a square around the source and starts one
        // interval after the one before: the first at once, the third after two intervals.
        Fly(*icon, Vec2(collectedPos.x + dx, collectedPos.y + dy), static_cast<float>(i) * kLaunchInterval);
    }
}

void CurrencyPanel::Fly(GameObject& icon, Vec2 scatter, float delay) {
    auto* mover = icon.get_component<CurrencyIcon>();
    if (!mover) return;
    TweenManager& tweens = engine().tweens();
    // Ordering the bounds keeps the range valid even when minDuration is set above maxDuration.
    const float flight = engine().random().range(std::min(minDuration, maxDuration),
                                                 std::max(minDuration, maxDuration));
    // Both legs target the icon, so an icon destroyed with its panel stops where it is.
    tweens
        .value<float>(
            &icon, [] { return 0.0f; }, [mover](const float& t) { mover->Place(t); }, 1.0f, kScatterSeconds)
        .set_delay(delay)
        .on_start([mover, scatter] { mover->BeginLeg(scatter); })
        .on_complete([mover, &tweens, flight, ease = easeType, coin_ref = Coin] {
            // The second leg is created only once the scatter has ended, so its pause is counted
            // from that moment.
            GameObject* target = &mover->game_object();
            tweens
                .value<float>(
                    target, [] { return 0.0f; }, [mover](const float& t) { mover->Place(t); }, 1.0f, flight)
                .set_delay(kPauseBeforeFlight)
                .set_ease(ease)
                .on_start([mover, coin_ref] {
                    // Coin is looked up at take-off, so the icon heads for where it stands then
                    // and not where it stood when the burst began.
                    GameObject* coin = coin_ref.get();
                    const RectTransform* rect = coin ? coin->get_component<RectTransform>() : nullptr;
                    // With no Coin left, the leg starts and ends at the icon's own position, so it
                    // waits there until it is destroyed.
                    if (rect)
                        mover->BeginLeg(rect->canvas_pivot_position());
                    else
                        mover->BeginLeg(mover->get_component<RectTransform>()->canvas_pivot_position());
                })
                .on_complete([mover] {
                    GameObject& done = mover->game_object();
                    done.set_active(false);
                    done.engine().destroy(&done);
                });
        });
}
