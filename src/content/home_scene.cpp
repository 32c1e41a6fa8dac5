#include "content/home_scene.h"

#include <string>

#include "battle/LevelControl.h"
#include "content/battle_scene.h"
#include "content/game_data.h"
#include "content/home_controller_layout.h"
#include "content/home_layout.h"
#include "content/runner_pool_templates.h"
#include "content/runner_scene.h"
#include "core/game_layers.h"
#include "framework/CanvasLoading.h"
#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "framework/UIManager.h"
#include "platform/audio/audio_player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "runner/Run_LevelController.h"
#include "ui/NotiPopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"

using namespace zg;
using namespace home_layout;

namespace {

const Color kHomeBackdrop{0.55f, 0.78f, 0.45f, 1.0f};
const Color kPanelColor{0.10f, 0.12f, 0.20f, 0.75f};
// Opaque: a notice reads over whatever control it crosses.
const Color kBannerColor{0.08f, 0.08f, 0.12f, 1.0f};
const Color kCoverColor{0.0f, 0.0f, 0.0f, 0.7f};
// Effect players taking sounds in turn: enough for a fight's hits, throws and deaths to overlap.
constexpr int kSoundSources = 6;

// A counter: a rounded plate with the currency icon on its left and the count on its right,
// pinned to a top corner of the screen.
template <class Panel>
Panel* build_panel(GameObject& canvas, const char* name, const char* sprite, Vec2 corner) {
    const float side = corner.x < 0.5f ? 1.0f : -1.0f;
    Image* plate = make_image(canvas, name, kPanelSize, "panel_round", kPanelColor);
    plate->get_component<RectTransform>()->place(corner, {side * kPanelMargin, -kPanelMargin}, kPanelSize);
    GameObject& root = plate->game_object();

    Image* icon = make_image(root, "Coin", kIconSize, sprite);
    icon->set_raycast_target(false);
    icon->get_component<RectTransform>()->place({0.0f, 0.5f}, {8.0f, 0.0f}, kIconSize);

    Text* label = make_text(root, "txtCoin", "0", {kPanelSize.x - kIconSize.x - 40.0f, kIconSize.y}, 56.0f);
    label->set_alignment(TextAlignment::MiddleRight);
    label->set_overflow(TextOverflow::Shrink);
    label->set_bold(true);
    label->get_component<RectTransform>()->place({1.0f, 0.5f}, {-24.0f, 0.0f},
                                                 label->get_component<RectTransform>()->size_delta());

    Panel* panel = root.add_component<Panel>();
    panel->txtCoin = label;
    panel->Coin = &icon->game_object();
    return panel;
}

// Notices have a canvas of their own over the popups' (sort order), so that no control or popup
// of the home screen, built now or later, can cover one.
void build_notice_banner(Engine& engine) {
    Canvas* notices = make_canvas(engine, "NoticeCanvas", kNoticeSortOrder);
    notices->set_reference_resolution(kReferenceResolution);
    RectTransform* holder = make_rect(notices->game_object(), "NotiPopup", kBannerSize);
    holder->place({0.5f, 1.0f}, {0.0f, -kBannerHeightFromTop}, kBannerSize);
    Image* banner = make_image(holder->game_object(), "main", kBannerSize, "panel_round", kBannerColor);
    banner->set_raycast_target(false);
    Text* label = make_text(banner->game_object(), "txtNoti", "", kBannerSize - Vec2(40.0f, 20.0f), 52.0f);
    label->set_overflow(TextOverflow::Shrink);

    NotiPopup* noti = holder->game_object().add_component<NotiPopup>();
    noti->main = banner->get_component<RectTransform>();
    noti->txtNoti = label;
    holder->game_object().set_active(false);
}

void build_loading_cover(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "CanvasLoading", kLoadingCoverSortOrder);
    GameObject& root = canvas->game_object();
    Image* cover = make_image(root, "loading", {0, 0}, "white", kCoverColor);
    cover->get_component<RectTransform>()->stretch();
    make_text(cover->game_object(), "txt_loading", "Loading...", {600, 100}, 60.0f);
    cover->game_object().set_active(false);
    root.add_component<CanvasLoading>()->loading = &cover->game_object();
}

void build_sound_control(Engine& engine) {
    GameObject* root = engine.create("SoundControl");
    SoundControl* sound = root->add_component<SoundControl>();
    sound->music_source = engine.create("music_source", root)->add_component<AudioPlayer>();
    for (int i = 0; i < kSoundSources; ++i)
        sound->sound_sources.push_back(
            engine.create("sound_sources_" + std::to_string(i), root)->add_component<AudioPlayer>());
    sound->AssignClips(engine.audio());
}

void build_object_pool(Engine& engine) {
    ObjectPool* pool = engine.create("ObjectPool")->add_component<ObjectPool>();
    const RunnerPoolTemplates& t = runner_pool_templates();
    const auto fill = [](Pool& p, const char* name, const RunnerPoolTemplate& from) {
        p = Pool(name, from.go, from.count);
    };
    fill(pool->runBullet, "runBullet", t.runBullet);
    fill(pool->runAlly, "runAlly", t.runAlly);
    fill(pool->runEnemy, "runEnemy", t.runEnemy);
    fill(pool->runBoard, "runBoard", t.runBoard);
    fill(pool->runKey, "runKey", t.runKey);
    fill(pool->runFence, "runFence", t.runFence);
}

void build_popup_canvas(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "UIManager", kPopupSortOrder);
    canvas->set_reference_resolution(kReferenceResolution);
    canvas->game_object().add_component<UIManager>();
}

}  // namespace

// The home scene holds the whole level: the battle board with its controller, the home screen
// over it, and the runner's controller, which opens every level.
void build_home_scene(Engine& engine, const GameData& data) {
    game_layers::register_names();
    build_sound_control(engine);
    build_object_pool(engine);
    Canvas* canvas = make_canvas(engine, kCanvas);
    canvas->set_reference_resolution(kReferenceResolution);
    GameObject& root = canvas->game_object();
    // Without a board behind it (the bare scene) the home screen gets a flat backdrop.
    if (data.content.level_data.levels.empty()) {
        Image* backdrop = make_image(root, "background", {0, 0}, "white", kHomeBackdrop);
        backdrop->set_raycast_target(false);
        backdrop->get_component<RectTransform>()->stretch();
    }

    build_panel<PanelMoney>(root, "PanelMoney", "coin", {0.0f, 1.0f});
    build_panel<PanelGem>(root, "PanelGem", "gem", {1.0f, 1.0f});
    build_notice_banner(engine);
    // Without content (the bare scene some tests build) there is no level to play.
    if (!data.content.level_data.levels.empty()) {
        UIController* ui = build_home_controller(engine, root, data);
        LevelControl* battle = ui ? build_battle(engine, root, data, *ui) : nullptr;
        build_runner(engine, data, battle ? battle->camera.get() : nullptr, battle ? battle->start_ui.get() : nullptr,
                     ui);
    }
    build_popup_canvas(engine);
    build_loading_cover(engine);
}

void build_home_scene(Engine& engine) {
    static const GameData empty;
    build_home_scene(engine, empty);
}
