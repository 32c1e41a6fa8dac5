#include "content/battle_scene.h"
// The battle's screen panel on the home canvas, and the battle controller wired to it and to the
// board (battle_board.cpp).
//
// start_ui holds two panels. Its first child, the buy bar (the buy and bundle buttons, the FIGHT
// button and the board-full message), is all a new player sees: the first lesson works on the
// ranged buy button alone. The second, the level bar (caption, level marks, map progress), joins
// it once the player has more than the free unit.
#include <cmath>
#include <string>

#include "battle/GridSelection.h"
#include "battle/LessonHand.h"
#include "battle/Level.h"
#include "battle/LevelControl.h"
#include "battle/MapProgress.h"
#include "battle/Tutorial.h"
#include "content/battle_board.h"
#include "content/battle_layout.h"
#include "content/bonus_boards.h"
#include "content/game_data.h"
#include "content/unit_templates.h"
#include "framework/ButtonEffectLogic.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/UIController.h"

using namespace zg;
using namespace battle_layout;

namespace {

const Color kMeleeColor{0.93f, 0.45f, 0.22f};
const Color kRangedColor{0.25f, 0.55f, 0.92f};
const Color kVideoColor{0.45f, 0.38f, 0.62f};
const Color kStartColor{0.30f, 0.78f, 0.32f};
const Color kMarkOn{1.0f, 0.82f, 0.25f};
const Color kHotColor{0.90f, 0.20f, 0.25f};
const Color kMapFill{0.36f, 0.82f, 0.30f};
const Color kFade{0.0f, 0.0f, 0.0f, 0.6f};

Image* plain(GameObject& parent, const char* name, Vec2 size, const char* sprite, const Color& color, Vec2 anchor,
             Vec2 position) {
    Image* image = make_image(parent, name, size, sprite, color);
    image->set_raycast_target(false);
    image->get_component<RectTransform>()->place(anchor, position, size);
    return image;
}

Text* label(GameObject& parent, const char* name, std::string text, Vec2 size, float font, Vec2 anchor, Vec2 position) {
    Text* t = make_text(parent, name, std::move(text), size, font);
    t->set_raycast_target(false);
    t->set_bold(true);
    t->set_overflow(TextOverflow::Shrink);
    t->get_component<RectTransform>()->place(anchor, position, size);
    return t;
}

// A press-effect button whose click calls `on_click` on the controller.
ButtonEffectLogic* button(GameObject& parent, const char* name, Vec2 size, const Color& color, Vec2 anchor,
                          Vec2 position, void (LevelControl::*on_click)(), LevelControl& lc) {
    Image* image = make_image(parent, name, size, "button", color);
    image->get_component<RectTransform>()->place(anchor, position, size);
    ButtonEffectLogic* b = image->game_object().add_component<ButtonEffectLogic>();
    const Ref<LevelControl> self(&lc);
    b->on_click.add([self, on_click] {
        if (self) (self.get()->*on_click)();
    });
    return b;
}

// The pointing hand of a lesson: a buy button's last child, hidden until the lesson shows it.
void hand(GameObject& button) {
    Image* h = plain(button, "hand", kHandSize, "hand", Color::white(), {0.5f, 0.0f}, {70.0f, -30.0f});
    h->game_object().set_active(false);
}

// A buy button: caption, price label (when given) and the kind's icon.
GameObject& buy_button(GameObject& parent, const char* name, const char* caption, const Color& color, float x,
                       void (LevelControl::*on_click)(), LevelControl& lc, Ref<Text>* price, const char* price_name) {
    GameObject& b =
        button(parent, name, kBuyButtonSize, color, {0.5f, 0.0f}, {x, kBuyRowY}, on_click, lc)->game_object();
    label(b, "caption", caption, {300, 50}, 44.0f, {0.5f, 1.0f}, {0, -30});
    if (price) {
        plain(b, "coin", {56, 56}, "coin", Color::white(), {0.5f, 0.0f}, {-70, 50});
        *price = label(b, price_name, "0", {180, 64}, 52.0f, {0.5f, 0.0f}, {30, 50});
    } else {
        // A play mark for the video, low and to the left, clear of the caption.
        plain(b, "video", {60, 60}, "video", Color::white(), {0.5f, 0.0f}, {-82, 40});
        label(b, "free", "FREE", {160, 56}, 48.0f, {0.5f, 0.0f}, {30, 40});
    }
    return b;
}

// A mark on the video buy button announcing how many units it gives.
GameObject& hot_badge(GameObject& button, const char* name, const char* text) {
    GameObject& badge = plain(button, name, {110, 70}, "rounded", kHotColor, {1.0f, 1.0f}, {-14, 46})->game_object();
    label(badge, "label", text, {100, 60}, 48.0f, {0.5f, 0.5f}, {0, 0});
    return badge;
}

GameObject& bundle_button(GameObject& parent, const char* name, const Color& color, float x,
                          void (LevelControl::*on_click)(), LevelControl& lc, Ref<GameObject>& mark4,
                          Ref<GameObject>& mark7, Ref<Text>& price, const char* price_name, const char* mark4_name,
                          const char* mark7_name) {
    GameObject& b =
        button(parent, name, kBundleButtonSize, color, {0.5f, 0.0f}, {x, kBundleRowY}, on_click, lc)->game_object();
    mark4 = &label(b, mark4_name, "LV 4", {130, 50}, 40.0f, {0.5f, 0.5f}, {0, 24})->game_object();
    mark7 = &label(b, mark7_name, "LV 7", {130, 50}, 40.0f, {0.5f, 0.5f}, {0, 24})->game_object();
    mark7->set_active(false);
    plain(b, "coin", {44, 44}, "coin", Color::white(), {1.0f, 0.5f}, {-178, -24});
    price = label(b, price_name, "0", {150, 50}, 40.0f, {1.0f, 0.5f}, {-20, -24});
    b.set_active(false);
    return b;
}

void build_buy_bar(GameObject& start_ui, LevelControl& lc) {
    GameObject& bar = make_stretched_rect(start_ui, "buy_bar")->game_object();
    const float left = -kBuyColumnX;
    const float right = kBuyColumnX;

    GameObject& buy_animal = buy_button(bar, "buy_animal", "MELEE", kMeleeColor, left, &LevelControl::BuyAnimal, lc,
                                        &lc.txt_animal, "txt_animal");
    hand(buy_animal);
    GameObject& notbuy_animal = buy_button(bar, "notbuy_animal", "MELEE", kVideoColor, left,
                                           &LevelControl::BuyAnimalByAds, lc, nullptr, nullptr);
    // A loss brings the x4 offer back without taking the x3 mark away, so the x4 badge lies over
    // the x3 one (drawn later, same place, opaque) and the player reads the offer that pays.
    lc.notbuy_animal_hotx3 = &hot_badge(notbuy_animal, "notbuy_animal_hotx3", "x3");
    lc.notbuy_animal_hotx4 = &hot_badge(notbuy_animal, "notbuy_animal_hotx4", "x4");
    lc.notbuy_animal_hotx3->set_active(false);
    hand(notbuy_animal);
    GameObject& buy_human = buy_button(bar, "buy_human", "RANGED", kRangedColor, right, &LevelControl::BuyBow, lc,
                                       &lc.txt_human, "txt_human");
    hand(buy_human);
    GameObject& notbuy_human = buy_button(bar, "notbuy_human", "RANGED", kVideoColor, right, &LevelControl::BuyBowByAds,
                                          lc, nullptr, nullptr);
    hand(notbuy_human);
    notbuy_animal.set_active(false);
    notbuy_human.set_active(false);
    lc.buy_animal = &buy_animal;
    lc.notbuy_animal = &notbuy_animal;
    lc.buy_human = &buy_human;
    lc.notbuy_human = &notbuy_human;

    GameObject& buy_animal2 = bundle_button(bar, "buy_animal2", kMeleeColor, left, &LevelControl::BuyAnimal2, lc,
                                            lc.i_animal4, lc.i_animal7, lc.txt_animal2, "txt_animal2", "i_animal4",
                                            "i_animal7");
    hand(buy_animal2);
    GameObject& buy_human2 = bundle_button(bar, "buy_human2", kRangedColor, right, &LevelControl::BuyBow2, lc,
                                           lc.i_human4, lc.i_human7, lc.txt_human2, "txt_human2", "i_human4",
                                           "i_human7");
    hand(buy_human2);
    lc.buy_animal2 = &buy_animal2;
    lc.buy_human2 = &buy_human2;

    ButtonEffectLogic* start = button(bar, "btn_start", kStartButtonSize, kStartColor, {0.5f, 0.0f}, {0, kBuyRowY},
                                      &LevelControl::StartBattle, lc);
    label(start->game_object(), "label", "FIGHT", {300, 100}, 72.0f, {0.5f, 0.5f}, {0, 0});
    start->game_object().set_active(false);  // the controller shows it once the lesson allows
    lc.btn_start = &start->game_object();

    Text* full = label(bar, "txt_all_positio_filled", "All positions are filled", {900, 80}, 54.0f, {0.5f, 0.0f},
                       {0, kBundleRowY});
    full->game_object().set_active(false);
    lc.txt_all_positio_filled = &full->game_object();
}

void build_level_bar(GameObject& start_ui, LevelControl& lc) {
    GameObject& bar = make_stretched_rect(start_ui, "level_bar")->game_object();
    lc.txt_level = label(bar, "txt_level", "LEVEL 1", {500, 90}, 72.0f, {0.5f, 1.0f}, {0, -kLevelCaptionFromTop});

    GameObject& checks = make_rect(bar, "level_checks", {kMarkPitch * kLevelMarkCount, kMarkSize.y})->game_object();
    checks.get_component<RectTransform>()->place({0.5f, 1.0f}, {0, -kLevelMarksFromTop},
                                                 {kMarkPitch * kLevelMarkCount, kMarkSize.y});
    for (int i = 0; i < kLevelMarkCount; ++i) {
        const float x = (i - (kLevelMarkCount - 1) * 0.5f) * kMarkPitch;
        plain(checks, ("slot_" + std::to_string(i)).c_str(), kMarkSize, "circle", Color{1, 1, 1, 0.35f}, {0.5f, 0.5f},
              {x, 0});
        Image* mark = plain(checks, ("check_" + std::to_string(i)).c_str(), kMarkSize * 0.8f, "star", kMarkOn,
                            {0.5f, 0.5f}, {x, 0});
        lc.level_checks.emplace_back(&mark->game_object());
    }

    // The map bar: its first child is the bar itself, the rest the marks of the maps ahead, each
    // where its level falls on the bar; the locks open as the player reaches them, the star is
    // the last map.
    GameObject& progress = make_rect(bar, "new_map_progress", {560, 70})->game_object();
    progress.get_component<RectTransform>()->place({0.5f, 1.0f}, {0, -kMapProgressFromTop}, {560, 70});
    MapProgress* map = progress.add_component<MapProgress>();
    map->first_level = 1;
    map->last_level = kMapMarkLevels[kMapProgressMarks - 1];
    Image* track = plain(progress, "bar", kMapBarSize, "circle", Color{1, 1, 1, 0.35f}, {0.5f, 0.5f}, {0, 0});
    Image* fill = plain(track->game_object(), "fill", kMapBarSize, "circle", kMapFill, {0.5f, 0.5f}, {0, 0});
    fill->set_type(ImageType::Filled);
    fill->set_fill_method(FillMethod::Horizontal);
    fill->set_fill_origin(fill_origin::Left);
    map->fill = fill;
    for (int i = 0; i < kMapProgressMarks; ++i) {
        const bool last = i == kMapProgressMarks - 1;
        const int32_t level = kMapMarkLevels[i];
        const float x = (map->Share(level) - 0.5f) * kMapBarSize.x;
        Image* mark = plain(progress, ("map_mark_" + std::to_string(i)).c_str(), {56, 56}, last ? "star" : "lock",
                            Color::white(), {0.5f, 0.5f}, {x, 0});
        map->marks.push_back({mark, level, last ? "star" : "lock", last ? "star" : "unlock"});
    }
    lc.new_map_progress = &progress;
}

// Canvas units of a world point, through the board camera (the canvas matches the screen's
// width; y measured from the bottom, as `place` takes it).
Vec2 canvas_point(const Engine& engine, const Camera& cam, const Vec3& world, Vec2 reference) {
    const Vec3 s = cam.world_to_screen_point(world);
    const float k = reference.x / static_cast<float>(engine.screen_width());
    return {s.x * k, reference.y - s.y * k};
}

// A lesson hint from one cell to another, drawn on the canvas over the board: a trail of dots
// with an arrow head at the far cell, and a hand sliding along it.
GameObject& lesson_arrow(Engine& engine, GameObject& canvas, const char* name, const Camera* cam, GameObject* from,
                         GameObject* to) {
    constexpr Vec2 kReference{1080.0f, 1920.0f};
    constexpr int kDots = 5;
    GameObject& hint = make_stretched_rect(canvas, name)->game_object();
    Vec2 a{540, 900}, b{540, 700};
    if (cam && from && to) {
        a = canvas_point(engine, *cam, from->transform().position(), kReference);
        b = canvas_point(engine, *cam, to->transform().position(), kReference);
    }
    LessonHand* slide = hint.add_component<LessonHand>();
    for (int i = 0; i < kDots; ++i) {
        RectTransform* dot = plain(hint, ("dot_" + std::to_string(i)).c_str(), {34, 34}, "circle",
                                   Color{1.0f, 0.9f, 0.2f, 0.9f}, {0.0f, 0.0f}, a)
                                 ->get_component<RectTransform>();
        dot->set_pivot({0.5f, 0.5f});
        slide->trail.emplace_back(dot);
    }
    RectTransform* ring = plain(hint, "target", {130, 130}, "ring", Color{1.0f, 0.9f, 0.2f}, {0.0f, 0.0f}, b)
                              ->get_component<RectTransform>();
    ring->set_pivot({0.5f, 0.5f});
    slide->target = ring;
    Image* hand = plain(hint, "hand", kHandSize, "hand", Color::white(), {0.0f, 0.0f}, a);
    RectTransform* hand_rect = hand->get_component<RectTransform>();
    hand_rect->set_pivot({0.4f, 0.9f});  // the fingertip
    slide->hand = hand_rect;
    // The board pose's path; the lesson aims the hint again at the units when it shows it.
    slide->SetPath(a, b);
    hint.set_active(false);
    return hint;
}

}  // namespace

LevelControl* build_battle(Engine& engine, GameObject& canvas, const GameData& data, UIController& ui) {
    Engine::BuildScope scope(engine);
    BattleBoard board = build_battle_board(engine);

    GameObject* holder = engine.create("LevelControl");
    LevelControl* lc = holder->add_component<LevelControl>();
    lc->level_data = data.content.level_data;
    lc->animal_level_data = data.content.units;
    lc->templates = make_unit_templates(data.content.units);
    lc->enemy_animal_evolutions = lc->templates->enemy_animal_evolutions;
    lc->enemy_human_evolutions = lc->templates->enemy_human_evolutions;
    lc->animal_evolutions = lc->templates->animal_evolutions;
    lc->human_evolutions = lc->templates->human_evolutions;
    lc->levelobj = board.level;
    lc->grid = board.grid;
    lc->tutorial = board.tutorial;
    lc->camera = board.camera;
    lc->win_par = board.win_par;
    lc->gold_level_bonus = board.gold_level_bonus;
    for (size_t i = 0; i < board.level_bonus.size(); ++i) {
        build_bonus_board(engine, *board.level_bonus[i], static_cast<int>(i), *lc->templates);
        lc->level_bonus.emplace_back(board.level_bonus[i]);
    }
    lc->btn_summon = ui.btn_summon;

    // The lesson's dimming sits under the whole battle panel, so the button it points at stays lit.
    Image* fade = make_image(canvas, "fade_button", {0, 0}, "white", kFade);
    fade->get_component<RectTransform>()->stretch();
    fade->game_object().set_active(false);
    board.tutorial->fade_button = &fade->game_object();

    GameObject& start_ui = make_stretched_rect(canvas, "start_ui")->game_object();
    lc->start_ui = &start_ui;
    build_buy_bar(start_ui, *lc);
    build_level_bar(start_ui, *lc);

    ButtonEffectLogic* add = button(canvas, "btn_add_ally_in_battle", {420, 150}, kVideoColor, {0.5f, 0.0f},
                                    {0, kBuyRowY}, &LevelControl::AddAllyInBattle, *lc);
    label(add->game_object(), "label", "+1 ALLY", {380, 90}, 56.0f, {0.5f, 0.5f}, {0, 0});
    add->game_object().set_active(false);
    lc->btn_add_ally_in_battle = &add->game_object();

    const Camera* cam = board.camera->get_component<Camera>();
    const auto cell = [&board](int k) { return &board.grid->grid_sprites[static_cast<size_t>(k)]->game_object(); };
    board.tutorial->arrow_move_animal = &lesson_arrow(engine, canvas, "arrow_move_animal", cam, cell(2),
                                                      cell(kMoveLessonTo));
    board.tutorial->arrow_merge = &lesson_arrow(engine, canvas, "arrow_merge", cam, cell(kMergeLessonFrom),
                                                cell(kMoveLessonTo));
    board.tutorial->move_lesson_to = kMoveLessonTo;
    return lc;
}
