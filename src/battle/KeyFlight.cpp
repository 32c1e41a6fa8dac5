#include "battle/KeyFlight.h"

#include <algorithm>
#include <cmath>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/scene3d/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/UIController.h"

namespace {
constexpr float kDropScale = 2.0f, kDropHeight = 1.0f;
constexpr float kJumpReach = 5.0f, kJumpHeight = 2.0f, kJumpSeconds = 2.0f;
constexpr float kRestSeconds = 1.0f, kFlySeconds = 2.0f, kFlyScale = 0.2f, kSlotPause = 0.2f;
constexpr int32_t kKeysHeld = 3;

// Where a home-screen control sits in the world, at `depth` in front of the camera.
zg::Vec3 ui_point_in_world(const zg::GameObject& slot, const zg::Engine& engine, float depth) {
    const zg::RectTransform* rect = slot.get_component<zg::RectTransform>();
    const zg::Canvas* canvas = zg::root_canvas_of(slot);
    const zg::Camera* cam = zg::Camera::main(engine);
    if (!rect || !canvas || !cam) return slot.transform().position();
    const zg::Vec2 screen = canvas->canvas_to_screen(rect->canvas_pivot_position());
    return cam->screen_to_world_point({screen.x, screen.y, depth});
}
}  // namespace

void KeyFlight::Drop() {
    zg::GameObject& key = game_object();
    if (!key.active_self()) return;
    key.set_parent(nullptr, true);
    start_sequence(IEDrop());
}

zg::Sequence KeyFlight::IEDrop() {
    zg::GameObject& key = game_object();
    zg::TweenManager& tweens = engine().tweens();
    key.transform().set_local_scale(zg::Vec3(kDropScale));
    zg::Vec3 start = key.transform().position();
    start.y = kDropHeight;
    key.transform().set_position(start);
    if (UIController* ui = UIController::instace) ui->AddKeyData();

    // A random point on the unit sphere; the key lands 5 times its x and z away.
    zg::Random& rnd = engine().random();
    const float z = rnd.range(-1.0f, 1.0f);
    const float angle = rnd.range(0.0f, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    jump_from_ = start;
    jump_to_ = start + zg::Vec3(kJumpReach * ring * std::cos(angle), 0.0f, kJumpReach * z);

    // The jump, a tween of the key: made in this frame, it writes its last point in the frame
    // the wait ends. Then the rest where it landed.
    const zg::Ref<KeyFlight> self(this);
    tweens
        .value<float>(
            &key, [] { return 0.0f; },
            [self](const float& t) {
                if (KeyFlight* f = self.get()) f->PlaceOnJump(t);
            },
            1.0f, kJumpSeconds)
        .set_ease(zg::Ease::Linear);
    co_await zg::wait_seconds(kJumpSeconds);
    co_await zg::wait_seconds(kRestSeconds);

    // A full key panel leaves the key where it landed.
    if (PrefData(engine()).key_count() >= kKeysHeld) co_return;
    // The flight to the slot, shrinking, and a short stop there before the slot shows the key.
    const zg::Vec3 goal = SlotPoint();
    tweens.scale(key, kFlyScale, kFlySeconds).set_ease(zg::Ease::Linear);
    tweens.move(key, goal, kFlySeconds).set_ease(zg::Ease::Linear);
    co_await zg::wait_seconds(kFlySeconds);
    co_await zg::wait_seconds(kSlotPause);
    if (UIController* ui = UIController::instace) ui->AddKeyUI();
    key.set_active(false);
}

void KeyFlight::PlaceOnJump(float t) {
    // Along the line to the landing point, on a parabola of the jump height.
    const zg::Vec3 rise(0.0f, 4.0f * kJumpHeight * t * (1.0f - t), 0.0f);
    transform().set_position(glm::mix(jump_from_, jump_to_, t) + rise);
}

zg::Vec3 KeyFlight::SlotPoint() const {
    const zg::Vec3 here = transform().position();
    UIController* ui = UIController::instace;
    zg::GameObject* slot = ui ? ui->GetKey() : nullptr;
    if (!slot) return here;
    const zg::Camera* cam = zg::Camera::main(engine());
    const float depth = cam ? glm::dot(here - cam->transform().position(), cam->transform().forward()) : 0.0f;
    return ui_point_in_world(*slot, engine(), depth);
}
