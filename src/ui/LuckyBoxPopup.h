#pragma once
// The lucky box: a row of closed chests, each hiding a coin prize; each key opens one. Prizes are
// dealt afresh every time the box opens; three keys can be had once more for a video.
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"

namespace zg {
class Engine;
class GameObject;
class Text;
}  // namespace zg

class LuckyBoxPopup : public Popup {
public:
    static constexpr int32_t kMaxKeys = 3;
    // A prize is the smaller of the two price steps times a draw of 1 to 4.
    static constexpr int32_t kMaxPrizeFactor = 4;
    static constexpr int64_t kPrizeFloor = 100;

    // The stored key count (0 to 3), in the store of the home screen's engine (0 when there is
    // no home screen); the overloads taking an engine work without one.
    static int32_t key_count();
    static void set_key_count(int32_t v);
    static int32_t key_count(zg::Engine& engine);
    // False when the store refused it.
    static bool set_key_count(zg::Engine& engine, int32_t v);

    // Set with the screen layout. Child 0 of a key slot is its used-key overlay.
    std::vector<zg::Ref<zg::GameObject>> arrayKeys;
    std::vector<zg::Ref<zg::GameObject>> chestImg, coinImg;
    std::vector<zg::Ref<zg::Text>> cointTxt;
    // The get-more-keys video button: offered only while more chests are shut than keys are held.
    zg::Ref<zg::GameObject> btn_get_more_key;

    std::vector<int64_t> coin_rewards;

    void OpenBox(int32_t index);
    void GetKeysADS();
    void DisplayKeys();

    void awake() override;
    void on_enable() override;
    void on_destroy() override;

private:
    // The prize step of one price: its whole thousands times 100, at least 100.
    static int64_t PriceStep(int64_t price);
    void DealPrizes();
    // Shows the get-more-keys button while the keys held cannot open every shut chest.
    void OfferMoreKeys();

    static inline LuckyBoxPopup* live_ = nullptr;
};
