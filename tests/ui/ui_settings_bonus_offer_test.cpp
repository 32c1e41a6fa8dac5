// The settings switches (stored, shown and applied at once) and the bonus-level offer that a loss
// from level 4 on opens: free the first time, by video after, and the lost level again on close.
#include "framework/GameSounds.h"
#include "framework/SoundControl.h"
#include "framework/Vibration.h"
#include "home_controller_fixture.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/store/memory_store.h"
#include "ui/BonusLevelPopup.h"
#include "ui/SettingPopup.h"

namespace {

// A switch counts as on when its first child is active and its second is not, so both pictures
// showing at once reads as off. played() casts to a reference, which throws if the engine runs on
// another audio backend.
class SettingsTest : public HomeControllerTest {
protected:
    SettingPopup& settings() { return *ui->settingPopup; }
    static bool on(const zg::Ref<zg::GameObject>& s) {
        return s->child(0)->active_self() && !s->child(1)->active_self();
    }
    zg::HeadlessAudioBackend& played() { return dynamic_cast<zg::HeadlessAudioBackend&>(engine.audio().backend()); }
    SoundControl& sound() { return *SoundControl::instance(); }
};

TEST_F(SettingsTest, EachSwitchStoresItsFlagRedrawsAndActsAtOnce) {
    // The sounds are registered and the clips assigned before a switch is pressed, as the click
    // counted below needs a clip to play.
    RegisterGameSounds(engine.audio());
    sound().AssignClips(engine.audio());
    ui->ShowSetting();
    EXPECT_TRUE(on(settings().sound) && on(settings().music) && on(settings().vibrate)) << "all on for a new player";

    // Opening the settings may have played something, so the count starts afresh here.
    played().clear_history();
    settings().Sound();
    EXPECT_EQ(pref().sound(), 0);
    EXPECT_FALSE(on(settings().sound));
    for (const auto& p : sound().sound_sources) EXPECT_TRUE(p->mute());
    steps(1);
    EXPECT_EQ(played().play_count(), 0u) << "the switch's own click is not heard once sound is off";
    // Turning sound back on lets this press be heard: the flag has changed by the time the click
    // plays, so the count goes from 0 to 1.
    settings().Sound();
    EXPECT_EQ(pref().sound(), 1);
    for (const auto& p : sound().sound_sources) EXPECT_FALSE(p->mute());
    steps(1);
    EXPECT_EQ(played().play_count(), 1u);

    settings().Music();
    EXPECT_EQ(pref().music(), 0);
    EXPECT_FALSE(on(settings().music));
    EXPECT_TRUE(sound().music_source->mute());

    settings().Vibrate();
    EXPECT_FALSE(pref().vibrate());
    EXPECT_FALSE(on(settings().vibrate));
    // With the flag off the request is dropped and not kept for later: after switching on again,
    // one more request leaves exactly one vibration.
    Vibration::Vibrate(engine, Vibration::kHitMilliseconds);
    EXPECT_TRUE(device().vibrations().empty());
    settings().Vibrate();
    Vibration::Vibrate(engine, Vibration::kHitMilliseconds);
    EXPECT_EQ(device().vibrations().size(), 1u);
}

TEST_F(SettingsTest, ASwitchTheStoreRefusesStaysAsItWas) {
    ui->ShowSetting();
    // Writes begin to fail after the settings are open, so the failure hits the switch itself.
    // Neither the picture nor the mute state may run ahead of what is stored.
    dynamic_cast<zg::MemoryStore&>(engine.store()).set_fail_writes(true);
    settings().Music();
    EXPECT_TRUE(on(settings().music));
    EXPECT_FALSE(sound().music_source->mute());
    EXPECT_EQ(notice(), UIController::kNotEnoughStorage);
}

TEST_F(SettingsTest, TheHomeScreenComingBackClosesTheSettings) {
    tap(*ui->btn_setting);
    ASSERT_TRUE(settings().game_object().active_self());
    canvas->set_active(false);
    canvas->set_active(true);
    steps(7);
    EXPECT_FALSE(settings().game_object().active_self());
}

class BonusOfferTest : public HomeControllerTest {
protected:
    BonusLevelPopup& offer() { return *ui->bonusLevelPopup; }
    bool open() { return offer().game_object().active_self(); }
    // A lost fight at level number `level`, and Next pressed and handed over.
    void lose_and_next(int32_t level) {
        // The preference holds a zero-based index and cur_level a level number, so level 4 is
        // stored as 3. Next() hands over with a delay, which the 37 frames, a little over 0.6
        // seconds, cover.
        pref().set_level_unlock(level - 1);
        battle->cur_level = level;
        ui->winPopup->Show(false);
        ui->winPopup->Next();
        steps(37);
    }
};

TEST_F(BonusOfferTest, ALossFromLevelFourOnOffersTheBonusLevelInsteadOfTheLevel) {
    lose_and_next(3);
    EXPECT_FALSE(open()) << "below level 4 the level is played again";
    EXPECT_EQ(battle->cur_level, 3);

    lose_and_next(4);
    EXPECT_TRUE(open());
    EXPECT_FALSE(ui->winPopup->game_object().active_self());
    // No level has been set to 99 by the popups, so a load during the next second would be seen as
    // a change of this number.
    battle->cur_level = 99;  // nothing loads the level while the offer is open
    steps(60);
    EXPECT_EQ(battle->cur_level, 99);
}

TEST_F(BonusOfferTest, TheFirstBonusLevelIsFreeLaterOnesCostAVideo) {
    for (const int32_t played : {0, 1, 7}) {
        SCOPED_TRACE(played);
        pref().set_play_bonus_level_count(played);
        offer().Show();
        EXPECT_EQ(shown(offer().btn_go_free), played == 0);
        EXPECT_EQ(shown(offer().btn_go_by_video), played > 0);
        // The popup is switched off directly, because Hide() is the player's way of closing the
        // offer and leads back to the lost level.
        offer().game_object().set_active(false);
    }
}

TEST_F(BonusOfferTest, CloseComesAfterThreeSecondsAndPlaysTheLostLevelAgain) {
    lose_and_next(6);
    ASSERT_TRUE(open());
    // 170 frames are 2.83 seconds. The ten frames short of three seconds leave room for those
    // already run inside lose_and_next() after the offer opened; with 15 more the limit of 180 is
    // passed in any case.
    steps(170);
    EXPECT_FALSE(shown(offer().btn_close)) << "not in the first three seconds";
    steps(15);
    ASSERT_TRUE(shown(offer().btn_close));
    // The number is overwritten so that the 6 expected below can come only from loading the level
    // again.
    battle->cur_level = 0;
    tap(*offer().btn_close);
    EXPECT_EQ(battle->cur_level, 6) << "the lost level, loaded again";
    EXPECT_EQ(pref().level_unlock(), 5);
    steps(7);
    EXPECT_FALSE(open());
    offer().Hide();  // a second close of the same offer loads nothing more
    EXPECT_EQ(battle->cur_level, 6);
}

TEST_F(BonusOfferTest, AFailedVideoLeavesTheOfferOpenAndTheLevelNotLoaded) {
    // The count is set before the offer opens, since it decides which of the two buttons is shown.
    pref().set_play_bonus_level_count(2);
    lose_and_next(8);
    ASSERT_TRUE(shown(offer().btn_go_by_video));
    battle->cur_level = 0;
    // The video is made to fail before it is asked for. The 0 written above shows that the failure
    // loads no level, and by_video must stay false, as it belongs to the class and would outlast
    // this popup.
    no_video();
    offer().GoBonusLevelByVideo();
    steps(3);
    EXPECT_TRUE(open());
    EXPECT_EQ(notice(), "Watch failed, try again!");
    EXPECT_EQ(battle->cur_level, 0);
    EXPECT_FALSE(BonusLevelPopup::by_video);
}

}  // namespace
