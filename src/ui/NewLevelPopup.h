#pragma once
// Shown when a merge reaches an evolution new to the player: the new unit, its stats, and coins
// for a video.
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"
#include "platform/sequence.h"

class AnimalLevelData;
namespace zg {
class GameObject;
class Text;
}  // namespace zg

class NewLevelPopup : public Popup {
public:
    static constexpr const char* kShowState = "Northern Soul Spin Combo";
    static constexpr float kCoinLabelDelay = 0.5f;
    static constexpr float kHideToScale = 0.1f;
    static constexpr float kHideSeconds = 0.3f;

    // Set with the screen layout.
    const ::AnimalLevelData* AnimalLevelData = nullptr;
    zg::Ref<zg::Text> txt_damage, txt_hp, txt_name, txt_add_coin;
    // One model per evolution index, for each kind.
    std::vector<zg::Ref<zg::GameObject>> animals, humans;

    int64_t coin_add_video = 0;

    // `data` is a std::vector<int32_t> {kind, evolution index}, kind 0 melee, 1 ranged.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void ShowAddCoin();

private:
    zg::Sequence IEShowAddCoin();

    zg::SequenceHandle ieShowAddCoin;
};
