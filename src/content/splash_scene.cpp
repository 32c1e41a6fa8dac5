#include "content/splash_scene.h"

#include <cctype>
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
const Color kHorizon{0.42f, 0.62f, 0.86f, 1.0f};
const Color kGrass{0.36f, 0.70f, 0.30f, 1.0f};
const Color kGrassEdge{0.27f, 0.56f, 0.23f, 1.0f};
const Color kSun{1.0f, 0.86f, 0.35f, 1.0f};
const Color kPlate{0.10f, 0.12f, 0.22f, 0.92f};
const Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
const Color kShadow{0.05f, 0.05f, 0.10f, 0.85f};

Image* placed(GameObject& parent, const char* name, Vec2 size, const char* sprite, const Color& color, Vec2 at) {
    Image* image = make_image(parent, name, size, sprite, color);
    image->set_raycast_target(false);
    image->get_component<RectTransform>()->set_anchored_position(at);
    return image;
}

// One line of the title in big letters over a dark shadow a little down and to the right.
Text* title_line(GameObject& parent, const std::string& name, const std::string& text, const Color& color, Vec2 at) {
    Text* shadow = make_text(parent, name + "_shadow", text, {1000, 190}, 150.0f);
    shadow->set_bold(true);
    shadow->set_color(kShadow);
    shadow->get_component<RectTransform>()->set_anchored_position(at + Vec2(8.0f, -10.0f));
    Text* line = make_text(parent, name, text, {1000, 190}, 150.0f);
    line->set_bold(true);
    line->set_color(color);
    line->get_component<RectTransform>()->set_anchored_position(at);
    return line;
}

// The title screen, from shapes and text: a sky over the battle's green field, the sun, the
// game's name in two big lines on a plate, and the coin, star and gem a player plays for.
void build_title(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "Canvas");
    GameObject& root = canvas->game_object();
    make_image(root, "background", {0, 0}, "white", kBackdrop)->get_component<RectTransform>()->stretch();
    placed(root, "horizon", {1400, 700}, "circle", kHorizon, {0, -330});
    placed(root, "sun", {300, 300}, "circle", kSun, {330, 640});
    placed(root, "grass_edge", {1400, 760}, "rounded", kGrassEdge, {0, -700});
    placed(root, "grass", {1400, 720}, "rounded", kGrass, {0, -720});

    // The name as the device knows it, a word to a line.
    std::string name(engine.device().app_name());
    std::string first = name, second;
    if (const size_t space = name.find(' '); space != std::string::npos) {
        first = name.substr(0, space);
        second = name.substr(space + 1);
    }
    for (std::string* word : {&first, &second})
        for (char& c : *word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    placed(root, "title_rim", {960, 470}, "panel_round", kGold, {0, 250});
    placed(root, "title_plate", {930, 440}, "panel_round", kPlate, {0, 250});
    title_line(root, "txt_title", first, kGold, {0, second.empty() ? 250.0f : 345.0f});
    if (!second.empty()) title_line(root, "txt_title_2", second, Color::white(), {0, 150});

    const char* prizes[] = {"coin", "star", "gem"};
    for (int i = 0; i < 3; ++i)
        placed(root, (std::string("prize_") + prizes[i]).c_str(), {150, 150}, prizes[i], Color::white(),
               {(static_cast<float>(i) - 1.0f) * 200.0f, -80.0f});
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
