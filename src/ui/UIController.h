#pragma once
// The home screen's controller: the overlay of buttons, counters and popups over the merge board.
// It holds the references to every popup and both currency panels (other code reaches them
// through its instance), the three key slots of the lucky box, the add-coin video button and its
// amount, the summon button's "new" tag and the delete button shown while a unit is dragged.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class WinPopup;
class NotiPopup;
class NewLevelPopup;
class RatingPopup;
class DeletePopup;
class LuckyBoxPopup;
class Popup;
class PanelMoney;
class PanelGem;
// Summon shop, dictionary, settings and bonus-level offer (UIController_shop.cpp).
class SettingPopup;
class DictionaryPopup;
class BonusLevelPopup;
namespace zg {
class GameObject;
class Text;
}  // namespace zg

class UIController : public zg::Component {
public:
    static inline UIController* instace = nullptr;
    // Set when the rating prompt has been offered in this run of the app.
    static inline bool show_rate_in_day = false;
    // "level_unlock" at the first return to the board in this run (taken again while it is 0);
    // the daily reward's day check reads it.
    static inline int32_t start_day_by_level = 0;

    // Set with the screen layout.
    zg::Ref<WinPopup> winPopup;
    zg::Ref<NotiPopup> notiPopup;
    zg::Ref<NewLevelPopup> newLevelPopup;
    zg::Ref<RatingPopup> ratingPopup;
    zg::Ref<DeletePopup> deletePopup;
    zg::Ref<LuckyBoxPopup> luckyBoxPopup;
    // Popups that later parts of the home screen fill in (summon shop, settings...); any may be
    // empty.
    zg::Ref<Popup> summonPopup;
    zg::Ref<PanelMoney> panelMoney;
    zg::Ref<PanelGem> panelGem;
    zg::Ref<zg::Text> txt_add_coin;
    zg::Ref<zg::GameObject> btn_add_coin, btn_delete, btn_lucky_wheel, btn_card, btn_summon, new_summon;
    zg::Ref<zg::Text> txt_lucky_wheel_cd;
    // The layer holding every popup of the home screen.
    zg::Ref<zg::GameObject> popups;
    // Three slots; child 0 the collected key, child 1 the empty slot.
    std::vector<zg::Ref<zg::GameObject>> keys;

    int64_t coin_add_video = 0;

    // Refreshes the home screen when the player comes back to the board.
    void ReloadLevel();
    void UpdateAddCoinText();
    void ShowAddCoin();
    void ShowLuckyBox();
    zg::GameObject* GetKey();
    void AddKeyData();
    void AddKeyUI();
    void ShowNewSummonTag();
    void HideSummon();
    // The summon button: drops the "new" tag and opens the summon shop when there is one.
    void ShowSummon();

    // Seconds after a return to the board before the add-coin label is worked out (the prices of
    // the new level are set by then).
    static constexpr float kAddCoinLabelDelay = 1.0f;
    // Height over width from which the home canvas fits the screen's width.
    static constexpr float kTallScreenRatio = 1.7f;

    // Shows a notice through the banner, when there is one.
    static void Notice(const char* text, bool success);
    // What the player is told when an action cannot be stored (a full disk): the action was
    // refused and nothing of it is kept.
    static constexpr const char* kNotEnoughStorage = "Not enough storage space";
    static void NoticeNotStored() { Notice(kNotEnoughStorage, false); }

    // --- Summon shop, dictionary, settings and bonus-level offer (UIController_shop.cpp) ---
    zg::Ref<SettingPopup> settingPopup;
    zg::Ref<DictionaryPopup> dictionaryPopup;
    zg::Ref<BonusLevelPopup> bonusLevelPopup;
    zg::Ref<zg::GameObject> btn_setting;
    // The settings button.
    void ShowSetting();
    // The card button: the unit dictionary.
    void ShowDictionary();
    // The result popup's Next after a loss from level 4 on.
    void ShowBonusLevel();
    // The stored sound and music switches applied to the players, in the first frame.
    void ApplySoundSettings();
    // The home screen coming back closes the settings.
    void on_enable() override;
    // --- end of the summon shop block ---

    void awake() override;
    void start() override;
    void on_destroy() override;
};
