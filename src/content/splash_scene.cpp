#include "content/splash_scene.h"

#include <string>
#include <vector>

#include "content/game_data.h"
#include "framework/InitScene.h"
#include "framework/SceneData.h"
#include "framework/UIManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services/device_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/AdsAdapter.h"
#include "services/NotificationAndroid.h"
#include "services/NotificationControllerAndroid.h"
#include "services/VantorRemote.h"

using namespace zg;

namespace {

const Color kBackdrop{0.16f, 0.35f, 0.62f, 1.0f};
const Color kLoadingBackdrop{0.08f, 0.10f, 0.16f, 1.0f};

void build_title(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "Canvas");
    GameObject& root = canvas->game_object();
    make_image(root, "background", {0, 0}, "white", kBackdrop)->get_component<RectTransform>()->stretch();
    Text* title = make_text(root, "txt_title", std::string(engine.device().app_name()), {900, 200}, 96.0f);
    title->set_bold(true);
    title->get_component<RectTransform>()->set_anchored_position({0, 200});
}

// The loading screen lives on the starter's own canvas, above the title, and goes with it into
// the game scene (hidden) when the starter survives the change.
void build_loading_starter(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "SceneData", 50);
    GameObject& root = canvas->game_object();
    RectTransform* content = make_stretched_rect(root, "content");
    make_image(content->game_object(), "background", {0, 0}, "white", kLoadingBackdrop)
        ->get_component<RectTransform>()
        ->stretch();
    Text* label = make_text(content->game_object(), "txtLoading", "Loading 0%", {700, 100}, 56.0f);
    label->get_component<RectTransform>()->set_anchored_position({0, -300});
    content->game_object().set_active(false);

    SceneData* starter = root.add_component<SceneData>();
    starter->content = &content->game_object();
    starter->txtLoading = label;
}

void build_services(Engine& engine, const GameData& data) {
    engine.create("AdsAdapter")->add_component<AdsAdapter>(data.ads);
    GameObject* notifications = engine.create("NotificationControllerAndroid");
    notifications->add_component<NotificationControllerAndroid>();
    notifications->add_component<NotificationAndroid>();
    engine.create("VantorRemote")->add_component<VantorRemote>();
    // This canvas has no duplicate check of its own, so a later visit must not make another.
    if (!UIManagerDontDestroyOnload::Instance())
        make_canvas(engine, "UIManagerDontDestroyOnload", kPersistentPopupSortOrder)
            ->game_object()
            .add_component<UIManagerDontDestroyOnload>();
}

// A starter that survived an earlier visit has done its work; left alone, the new one would see
// it as the live SceneData and remove itself, and the splash would never move on.
void retire_earlier_starters(Engine& engine) {
    std::vector<SceneData*> loading;
    engine.find_components(loading, true);
    for (SceneData* s : loading) engine.destroy(&s->game_object());
    std::vector<InitScene*> timed;
    engine.find_components(timed, true);
    for (InitScene* s : timed) engine.destroy(&s->game_object());
}

}  // namespace

void build_splash_scene(Engine& engine, const GameData& data, SplashStarter starter) {
    retire_earlier_starters(engine);
    build_title(engine);
    build_services(engine, data);
    if (starter == SplashStarter::Timed)
        engine.create("InitScene")->add_component<InitScene>();
    else
        build_loading_starter(engine);
}
