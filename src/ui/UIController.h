#pragma once
// The home screen's controller: the overlay of buttons, counters and popups over the merge board.
// It holds the references to every popup and both currency panels (other code reaches them
// through its instance), the three key slots of the lucky box, the add-coin video button and its
// amount, the summon button's "new" tag and the delete button shown while a unit is dragged.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

class WinPopup;
class NotiPopup;
class NewLevelPopup;
class RatingPopup;
class DeletePopup;
class LuckyBoxPopup;
class Popup;
class PanelMoney;
class PanelGem;
class DailyReward;
class LuckyWheelPopup;
class OfflineEarningPopup;
class GiftPopup;
class Only1TimePopup;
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

    // --- Calendar days, automatic popups, lucky wheel, offline earning, gift, offer of the day
    // (UIController_days.cpp, UIController_popups.cpp) ---
    // Set when the daily reward has opened by itself in this run.
    static inline bool show_daily_after_first_level = false;
    // Set when a new calendar day is seen; the automatic wheel takes it for a free spin.
    static inline bool free_spin = false;

    zg::Ref<DailyReward> dailyRewardPopup;
    zg::Ref<LuckyWheelPopup> luckyWheelPopup;
    zg::Ref<OfflineEarningPopup> offlineEarningPopup;
    zg::Ref<GiftPopup> giftPopup;
    zg::Ref<Only1TimePopup> only1TimePopup;

    // From the offline-earning check's decision to show its popup until that popup closes;
    // every automatic popup waits while it is set.
    bool waiting_for_show_offline_earning = false;
    // Seconds between free spins of the wheel.
    int32_t wheel_cd_duration = 600;
    zg::SequenceHandle ieWheelCountdown;
    // Which automatic popups are waiting for their turn (for the automation's report).
    bool daily_waiting = false, offer_waiting = false, wheel_waiting = false;

    static constexpr int64_t kOfflineMinMinutes = 4;
    static constexpr float kDayCheckDelay = 1.0f;
    static constexpr float kOfferDelay = 1.0f;
    static constexpr float kWheelDelay = 1.5f;
    static constexpr double kDailyAfterSeconds = 600.0;
    static constexpr int32_t kWheelFromLevel = 6;
    static constexpr int32_t kOfferEveryLevels = 5;

    void WheelCountdown();
    void BtnLuckyWheel();
    // Opens the gift (the gift box on the board).
    void ShowGift();
    // Seconds until the next free spin, 0 when it is free.
    float FreeSpinRemaining() const;
    // The day check of a return to the board, for the date-time taken then (local seconds).
    void DayCheck(int64_t local_seconds);
    // Stores the current time as the last time seen, never lowering it (a clock turned back
    // would otherwise hand out the time away again when it is turned forward).
    void StoreLoginTime();
    // True while no automatic popup may open: the offline earning pending, a lesson on the board.
    bool AutomaticPopupsHeld() const;
    static bool IsOpen(const zg::Component* popup);

private:
    zg::Sequence IECheckOfflineEarning();
    zg::Sequence IEDailyReward();
    zg::Sequence IEOfferOfTheDay();
    zg::Sequence IELuckyWheel();
    zg::Sequence IEWheelCountdown();
    void StartOfflineEarningCheck();
    void ListenToTheApp();
    void StopListening();
    void StartAutomaticPopups();
    uint32_t pause_listener_ = 0, quit_listener_ = 0;
    zg::SequenceHandle offline_check_, daily_seq_, offer_seq_, wheel_seq_;
};
