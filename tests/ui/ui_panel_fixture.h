#pragma once
// An engine holding the home scene, stepped on the fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "content/home_scene.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "ui/NotiPopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"

class HomeSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Builds the scene and runs its first frames, so the panels have read the store.
    void build() {
        {
            zg::Engine::BuildScope scope(engine);
            build_home_scene(engine);
        }
        steps(2);
        money = engine.find_component<PanelMoney>();
        gem = engine.find_component<PanelGem>();
        noti = engine.find_component<NotiPopup>(true);
        ASSERT_TRUE(money && gem && noti);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    static std::string label(const CurrencyPanel& panel) { return panel.txtCoin->text(); }

    zg::Engine engine;
    PanelMoney* money = nullptr;
    PanelGem* gem = nullptr;
    NotiPopup* noti = nullptr;
};
