#pragma once
// What the summon shop and the unit dictionary share: a panel per unit kind behind two tabs (the
// melee kind, the ranged kind), one row per evolution of the unit table, and the pop in and out
// of their panel.
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"

class AnimalLevelData;
namespace zg {
class GameObject;
}

class UnitCatalogPopup : public Popup {
public:
    static constexpr float kShowFromScale = 0.2f;
    static constexpr float kHideToScale = 0.1f;
    static constexpr float kTweenSeconds = 0.3f;

    // Set with the screen layout.
    const ::AnimalLevelData* AnimalLevelData = nullptr;
    zg::Ref<zg::GameObject> animal, human;
    zg::Ref<zg::GameObject> img_active_animal, img_active_human;
    std::vector<zg::Ref<zg::GameObject>> animal_items, human_items;

    // `data` is not read.
    void Show(const std::any& data = {}) override;
    void Hide() override;

    void ShowAnimal();
    void ShowHuman();
    // Hides both unit panels and lights both tabs.
    void ShowEnemy();
};
