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
namespace zg {
class GameObject;
class Text;
}  // namespace zg

class UIController : public zg::Component {
public:
    static inline UIController* instace = nullptr;
    // Set when the rating prompt has been offered in this run of the app.
    static inline bool show_rate_in_day = false;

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

    // Shows a notice through the banner, when there is one.
    static void Notice(const char* text, bool success);

    void awake() override;
    void on_destroy() override;
};
