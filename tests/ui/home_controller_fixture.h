#pragma once
// The home screen with its controller and popups, over hand-made content, a bare battle
// controller whose fields the tests set, and the ad adapter on our stand-in network. Stepped on
// the fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelControl.h"
#include "content/game_data.h"
#include "content/home_controller_layout.h"
#include "content/home_scene.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services/analytics_client.h"
#include "platform/services/headless_device.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "runner/Run_LevelController.h"
#include "services/AdsAdapter.h"
#include "services/VantorRemote.h"
#include "ui/Deleting.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/NotiPopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

class HomeControllerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kLevels = 30;

    void SetUp() override {
        reset_run_state();
        for (int i = 0; i < kLevels; ++i)
            data.content.level_data.levels.push_back({"L" + std::to_string(i), 10 * (i + 1), {}});
        for (int i = 0; i < 15; ++i) {
            data.content.units.animal_levels.push_back(
                {"Brute " + std::to_string(i + 1), 100 * (i + 1), 1000 * (i + 1)});
            data.content.units.human_levels.push_back(
                {"Slinger " + std::to_string(i + 1), 60 * (i + 1), 700 * (i + 1)});
        }
        {
            zg::Engine::BuildScope scope(engine);
            build_home_scene(engine);
            canvas = engine.find("Canvas");
            ASSERT_NE(canvas, nullptr);
            ui = build_home_controller(engine, *canvas, data);
            // Inactive holders: the tests drive these controllers by hand, without their own start.
            zg::GameObject* battle_holder = engine.create("LevelControl");
            battle_holder->set_active(false);
            battle = battle_holder->add_component<LevelControl>();
            zg::GameObject* run_holder = engine.create("Run_LevelController");
            run_holder->set_active(false);
            run = run_holder->add_component<Run_LevelController>();
            engine.create("VantorRemote")->add_component<VantorRemote>();
            AdsSettings ads_settings;
            ads_settings.app_key = "test-app-key";
            ads_settings.rewarded_ad_unit = "test-rewarded";
            ads_settings.development_build = true;
            engine.create("AdsAdapter")->add_component<AdsAdapter>(ads_settings);
        }
        ASSERT_NE(ui, nullptr);
        LevelControl::instance = battle;
        BattleLink::instance = battle;
        battle->level_data = data.content.level_data;
        LevelControl::levelCount = kLevels;
        Run_LevelController::instance = run;
        LevelRoad::instance = run;
        steps(5);  // panels read the store, analytics comes up, the first video loads
        ASSERT_TRUE(AdsAdapter::instance && AdsAdapter::instance->rewardedAd);
    }
    void TearDown() override {
        LevelControl::instance = nullptr;
        BattleLink::instance = nullptr;
        Run_LevelController::instance = nullptr;
        LevelRoad::instance = nullptr;
        reset_run_state();
    }
    static void reset_run_state() {
        WinPopup::isWin = true;
        WinPopup::win_chains.clear();
        WinPopup::coin = 0;
        UIController::show_rate_in_day = false;
        UIController::start_day_by_level = 0;
        UIController::show_daily_after_first_level = false;
        UIController::free_spin = false;
        LuckyWheelPopup::spin_at = 0.0f;
        Deleting::holding = false;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Enough frames for a rewarded video to open, play and pay out.
    void watch_video() { steps(6); }
    // No video is ready: the next request fails at once.
    static void no_video() { AdsAdapter::instance->rewardedAd = false; }

    PrefData pref() { return PrefData(engine); }
    zg::StandInAdsNetwork& ads() { return dynamic_cast<zg::StandInAdsNetwork&>(engine.ads()); }
    zg::HeadlessDevice& device() { return dynamic_cast<zg::HeadlessDevice&>(engine.device()); }
    NotiPopup& noti() { return *ui->notiPopup; }
    std::string notice() { return noti().game_object().active_self() ? noti().txtNoti->text() : std::string(); }
    bool notice_success() { return noti().txtNoti->color() == noti().successColor; }

    zg::GameObject& find(const char* path) {
        zg::GameObject* o = canvas->find_deep(path);
        // The popups are a screen of their own, over the home screen and the runner's.
        if (!o)
            if (zg::GameObject* popups = engine.find("Popups")) o = popups->find_deep(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A finger's tap on the middle of `target`, through the event system (two frames).
    void tap(const zg::GameObject& target) {
        const zg::Vec2 at = target.get_component<zg::RectTransform>()->canvas_rect().center();
        engine.input().queue_press(at);
        steps(1);
        engine.input().queue_release();
        steps(1);
    }
    static bool shown(const zg::Ref<zg::GameObject>& o) { return o && o->active_in_hierarchy(); }
    static bool shown(const zg::GameObject& o) { return o.active_in_hierarchy(); }

    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const zg::AnalyticsEvent& e : engine.analytics().recent_events())
            out.push_back(e.name + " " + e.param_name + "=" + e.value);
        return out;
    }

    GameData data;
    zg::Engine engine;
    zg::GameObject* canvas = nullptr;
    UIController* ui = nullptr;
    LevelControl* battle = nullptr;
    Run_LevelController* run = nullptr;
};
