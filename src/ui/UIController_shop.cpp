// The home controller's summon shop, dictionary, settings and bonus-level offer.
#include "framework/SoundControl.h"
#include "ui/BonusLevelPopup.h"
#include "ui/DictionaryPopup.h"
#include "ui/SettingPopup.h"
#include "ui/UIController.h"

// The popup reference may be empty, in which case the request is dropped and nothing opens.
void UIController::ShowSetting() {
    if (SettingPopup* popup = settingPopup.get()) popup->Show();
}

void UIController::ShowDictionary() {
    if (DictionaryPopup* popup = dictionaryPopup.get()) popup->Show();
}

void UIController::ShowBonusLevel() {
    if (BonusLevelPopup* popup = bonusLevelPopup.get()) popup->Show();
}

void UIController::ApplySoundSettings() {
    if (SoundControl* sound = SoundControl::instance()) {
        sound->ChangeSoundVolume();
        sound->ChangeMusicVolume();
    }
}

// Closes the settings popup whenever the controller is enabled, so a panel left open does not
// greet the player.
void UIController::on_enable() {
    if (SettingPopup* popup = settingPopup.get()) popup->Hide();
}
