// The game scene's controllers as start-up leaves them: sound, pools, popup canvas, counters.
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "framework/GameSounds.h"
#include "framework/ObjectPool.h"
#include "framework/SoundControl.h"
#include "framework/UIManager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_dump.h"
#include "services/AdsAdapter.h"
#include "startup_fixture.h"
#include "ui/UIController.h"

namespace {

using startup_test::StartupTest;

// Boots the engine through to the game scene and checks what its controllers hold a couple of
// frames later. Each test builds on start_game(), which has to run before a controller is looked
// up; stored preferences that should count at start-up are written before it. Sound is observed
// through the headless backend's play history, counters and notices through the visible controls,
// and pools through the store's own lists. The last test loads the scene again and tells from
// object references which controllers were replaced and which service stayed.
class StartupHome : public StartupTest {
protected:
    // A failed ASSERT_TRUE returns from this helper only and skips the two frames; the calling
    // test still goes on.
    void start_game() {
        boot();
        ASSERT_TRUE(run_to_home());
        step(2);  // the first frame, and the next one in which the counters read the store
    }
    // The cast is to a reference, so a backend of another type throws std::bad_cast at once
    // instead of yielding a null pointer.
    zg::HeadlessAudioBackend& played() { return dynamic_cast<zg::HeadlessAudioBackend&>(engine.audio().backend()); }
    // Missing controls and controls without text come back as marker strings, so a failed
    // comparison prints which of the two happened.
    std::string shown(const char* control) {
        auto c = zg::find_visible_control(engine, control);
        return c ? zg::control_text(*c->object).value_or("<no text>") : "<not visible>";
    }
};

TEST_F(StartupHome, SoundControlPlaysTheGameClipsThroughTheAudioLibraryWhileSoundIsOn) {
    PrefData(engine).set_sound(0);
    start_game();
    SoundControl* sound = SoundControl::instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_FALSE(sound->sound_sources.empty());
    for (std::string_view name : kGameSoundNames) EXPECT_NE(engine.audio().find_clip(name), nullptr) << name;
    ASSERT_EQ(sound->collect_coin, engine.audio().find_clip("collect_coin"));

    // Drops whatever start-up itself played, so the counts below cover this test's shots alone.
    played().clear_history();
    sound->PlayShot(sound->click);
    EXPECT_EQ(played().play_count(), 0u);  // the stored switch is off

    // The home screen muted the players in its first frame; the switch turned on unmutes them.
    PrefData(engine).set_sound(1);
    sound->ChangeSoundVolume();
    sound->PlayShot(sound->collect_coin, 0.5f);
    // The muted click left the count at 0, so exactly 1 means only the coin shot got through.
    // Asserting it first also ensures there is a last play to look at.
    ASSERT_EQ(played().play_count(), 1u);
    EXPECT_EQ(played().last()->clip, "collect_coin");
    EXPECT_FLOAT_EQ(played().last()->volume, 0.5f);
}

TEST_F(StartupHome, CountersShowTheStoredBalances) {
    PrefData prefs(engine);
    // Balances are shortened by cutting, not rounding: 7,654,321 shows as 7M although it is nearer
    // to 8 million.
    prefs.set_long_coin(7'654'321);
    prefs.set_gem(12'000);
    start_game();
    // Both labels are called txtCoin; only the panel in front of the name tells coins from gems.
    EXPECT_EQ(shown("PanelMoney/txtCoin"), "7M");
    EXPECT_EQ(shown("PanelGem/txtCoin"), "12K");
}

TEST_F(StartupHome, ANoticeIsDrawnOpaqueOverEveryControlAndPopup) {
    start_game();
    UIController::Notice("Coming soon", true);
    auto banner = zg::find_visible_control(engine, "NotiPopup/main");
    ASSERT_TRUE(banner);
    const zg::Canvas* own = nullptr;
    // Climbs from the banner to the nearest object that carries a canvas, the banner itself
    // included; the !own condition ends the walk at the first one found.
    for (zg::GameObject* o = banner->object; o && !own; o = o->parent()) own = o->get_component<zg::Canvas>();
    ASSERT_NE(own, nullptr);
    // Everything a player touches lives on a canvas drawn before the notices'; only the loading
    // cover and the video screen come after.
    for (zg::Canvas* c : engine.ui().canvases_in_draw_order()) {
        if (c == own || c->game_object().name() == "CanvasLoading" || c->game_object().name() == "AdVideo") continue;
        // The comparison is strict: a canvas sharing the notices' sort order fails as well.
        EXPECT_LT(c->sort_order(), own->sort_order()) << c->game_object().name();
    }
    const auto* image = banner->object->get_component<zg::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color().a, 1.0f) << "nothing shows through a notice";
}

TEST_F(StartupHome, ObjectPoolRegistersTheSixRunnerPoolsFirstWithInactiveCopies) {
    start_game();
    ObjectPool* store = ObjectPool::instance();
    ASSERT_NE(store, nullptr);
    const std::vector<const Pool*> runner = {&store->runBullet, &store->runAlly, &store->runEnemy,
                                             &store->runBoard,  &store->runKey,  &store->runFence};
    // The battle's pools (one per unit template) follow the runner's six.
    ASSERT_GE(store->pools.size(), runner.size());
    for (size_t i = 0; i < runner.size(); ++i) {
        const Pool& p = *runner[i];
        SCOPED_TRACE(p.name);
        // Compares addresses: the list must refer to the store's own members, in this order, and
        // not to copies of them.
        EXPECT_EQ(store->pools[i], &p);
        ASSERT_NE(p.go, nullptr);
        ASSERT_GT(p.count, 0);
        // Nothing has been taken out yet, so all copies wait in the inactive list. With count
        // above 0, reading its first element below is valid.
        ASSERT_EQ(p.deactives.size(), static_cast<size_t>(p.count));
        const zg::GameObject* first = p.deactives[0].get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name(), p.go->name() + "0");
        EXPECT_EQ(first->parent(), &store->game_object());
        EXPECT_FALSE(first->active_self());
    }
}

TEST_F(StartupHome, ReloadingTheGameSceneRenewsItsControllersAndKeepsTheServices) {
    start_game();
    // These references turn false once their object is destroyed, so the checks after the reload
    // never touch a dead object as raw pointers would.
    zg::Ref<SoundControl> sound = SoundControl::instance();
    zg::Ref<ObjectPool> pools = ObjectPool::instance();
    zg::Ref<UIManager> popups = UIManager::Instance();
    zg::Ref<AdsAdapter> adapter = AdsAdapter::instance;
    ASSERT_TRUE(sound && pools && popups && adapter);

    engine.scenes().load(1);
    step(2);
    EXPECT_FALSE(sound);
    EXPECT_FALSE(pools);
    EXPECT_FALSE(popups);
    EXPECT_NE(SoundControl::instance(), nullptr);
    EXPECT_NE(ObjectPool::instance(), nullptr);
    EXPECT_NE(UIManager::Instance(), nullptr);
    EXPECT_TRUE(adapter);
    // Matching the reference taken before the reload shows it is the same adapter, not a new one
    // registered in its place.
    EXPECT_EQ(AdsAdapter::instance, adapter.get());
}

}  // namespace
