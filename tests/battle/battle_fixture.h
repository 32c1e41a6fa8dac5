#pragma once
// A real battle board on a headless engine: the bare home scene (sound, object pool, canvas with
// the coin and gem panels and the notice banner), the home controller, and the battle built from
// the shipped data with the real unit templates. Stored values can be set before the board is
// built (prefs() works before boot()), and restart() builds a new engine over a copy of the
// store, as a relaunch of the app does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/GridSelection.h"
#include "battle/LevelControl.h"
#include "battle/Tutorial.h"
#include "content/battle_scene.h"
#include "content/game_data.h"
#include "content/home_controller_layout.h"
#include "content/home_scene.h"
#include "core/game_layers.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "ui/NotiPopup.h"
#include "ui/UIController.h"

namespace battle_test {

inline constexpr double kDt = 1.0 / 60.0;

inline const GameData& shipped_data() {
    static const GameData* data = [] {
        auto* d = new GameData;
        const std::string problem = load_game_data(ZG_SOURCE_DIR "/data", *d);
        EXPECT_EQ(problem, "");
        return d;
    }();
    return *data;
}

class BattleFixture : public ::testing::Test {
protected:
    BattleFixture() { engine = std::make_unique<zg::Engine>(); }

    PrefData prefs() { return PrefData(*engine); }

    // Builds the board and runs the two frames after which the stored level is loaded.
    void boot() {
        game_layers::register_names();
        build_home_scene(*engine);
        zg::GameObject* canvas = engine->find("Canvas");
        ASSERT_NE(canvas, nullptr);
        UIController* ui = build_home_controller(*engine, *canvas, shipped_data());
        ASSERT_NE(ui, nullptr);
        lc = build_battle(*engine, *canvas, shipped_data(), *ui);
        ASSERT_NE(lc, nullptr);
        frames(2);
        ASSERT_EQ(LevelControl::instance, lc);
        ASSERT_EQ(lc->cur_level, prefs().level_unlock() + 1);
    }

    // A relaunch: a new engine over the same stored values, booted.
    void restart() {
        auto copy = std::make_unique<zg::MemoryStore>();
        for (const std::string& k : engine->store().keys()) {
            if (auto i = engine->store().find_int(k))
                copy->set_int(k, *i);
            else if (auto s = engine->store().find_string(k))
                copy->set_string(k, *s);
        }
        lc = nullptr;
        engine.reset();
        engine = std::make_unique<zg::Engine>();
        engine->set_store(std::move(copy));
        boot();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    zg::GameObject* cell(int k) const { return lc->Cell(k); }
    Ally* ally_on(int k) const {
        for (const auto& a : lc->allies)
            if (a && a->grid.get() == cell(k)) return a.get();
        return nullptr;
    }
    // "kind:evolution@cell" for each entry of the stored team, in order.
    std::vector<std::string> stored_team() {
        std::vector<std::string> out;
        TeamTextRead read = read_team_text(prefs().current_team());
        if (!read.team) return out;
        for (const team_position& p : read.team->positions)
            out.push_back(std::to_string(static_cast<int>(p.type)) + ":" +
                          std::to_string(evolution_index(p.evolution)) + "@" + std::to_string(p.index_pos));
        return out;
    }
    // "kind:evolution@cell" for each unit on the board, in cell order; compare with
    // sorted(stored_team()) for what a relaunch brings back.
    std::vector<std::string> board_team() const {
        std::vector<std::string> out;
        for (int k = 0; k < static_cast<int>(lc->grid->grids.size()); ++k)
            if (const Ally* a = ally_on(k))
                out.push_back(std::to_string(static_cast<int>(a->animalType)) + ":" +
                              std::to_string(evolution_index(a->evolution)) + "@" + std::to_string(k));
        return out;
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(a.find('@') + 1)) < std::stoi(b.substr(b.find('@') + 1));
        });
        return v;
    }
    // From now on the store refuses every write, as a full disk does; false takes them again.
    void refuse_writes(bool refuse) { dynamic_cast<zg::MemoryStore&>(engine->store()).set_fail_writes(refuse); }

    // Puts a unit on a cell as a purchase would (saved team and counter included).
    Ally* place(int k, animal_type kind, ::evolution e) { return lc->SpawnAlly(*cell(k), e, kind); }

    bool shown(const zg::Ref<zg::GameObject>& o) const { return o && o->active_in_hierarchy(); }
    template <class T>
    bool shown(const zg::Ref<T>& c) const {
        return c && c->game_object().active_in_hierarchy();
    }

    // The notice banner's text when it is up, else "".
    std::string notice() const {
        UIController* ui = UIController::instace;
        NotiPopup* noti = ui ? ui->notiPopup.get() : nullptr;
        if (!noti || !noti->game_object().active_in_hierarchy() || !noti->txtNoti) return "";
        return noti->txtNoti->text();
    }

    // A finger on the screen point of a world position, through the main camera.
    zg::Vec2 screen_of(const zg::Vec3& world) const {
        const zg::Vec3 s = zg::Camera::main(*engine)->world_to_screen_point(world);
        return {s.x, s.y};
    }
    // A drag from the unit on cell `from` to cell `to`, frame by frame as a finger does it.
    void drag(int from, int to) {
        zg::Input& input = engine->input();
        input.queue_press(screen_of(cell(from)->transform().position() + zg::Vec3(0, 0.6f, 0)));
        frames(1);
        input.queue_move(screen_of(cell(to)->transform().position()));
        frames(2);
        input.queue_release();
        frames(1);
    }

    std::unique_ptr<zg::Engine> engine;
    LevelControl* lc = nullptr;
};

}  // namespace battle_test
