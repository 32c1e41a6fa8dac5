#pragma once
// The unit dictionary: every evolution of both kinds, e1 at the top, with its hit points and
// damage; evolutions not reached yet are shown locked.
#include <vector>

#include "ui/UnitCatalogPopup.h"

namespace zg {
class Text;
}

class DictionaryPopup : public UnitCatalogPopup {
public:
    static constexpr const char* kLocked = "LOCKED";

    // Filled from the rows when the popup is created, in row order.
    std::vector<zg::Ref<zg::Text>> animal_hps, animal_damages, animal_names;
    std::vector<zg::Ref<zg::GameObject>> animal_locks, animal_unlocks;
    std::vector<zg::Ref<zg::Text>> human_hps, human_damages, human_names;
    std::vector<zg::Ref<zg::GameObject>> human_locks, human_unlocks;

    // Names of a row's parts in the layout; the stat labels sit inside the unlocked panel.
    static constexpr const char* kHpLabel = "txt_hp";
    static constexpr const char* kDamageLabel = "txt_damage";
    static constexpr const char* kNameLabel = "txt_name";
    static constexpr const char* kLockedOverlay = "lock";
    static constexpr const char* kUnlockedPanel = "unlock";

    void awake() override;
    void on_enable() override;

private:
    void Reload(bool melee);
};
