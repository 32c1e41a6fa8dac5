#pragma once
// The summon shop: a unit of any evolution already reached, for its gem price. Rows run from the
// highest evolution at the top down to e1; only reached evolutions are offered, and the highest
// reached carries the summon marker. The purchase itself is the battle's.
#include <cstdint>
#include <vector>

#include "ui/UnitCatalogPopup.h"

namespace zg {
class Text;
}

class SummonPopup : public UnitCatalogPopup {
public:
    // Filled from the rows when the popup is created, in row order.
    std::vector<zg::Ref<zg::Text>> animal_hps, animal_damages, animal_names, animal_gems;
    std::vector<zg::Ref<zg::GameObject>> animal_summons;
    std::vector<zg::Ref<zg::Text>> human_hps, human_damages, human_names, human_gems;
    std::vector<zg::Ref<zg::GameObject>> human_summons;

    // Names of a row's parts in the layout.
    static constexpr const char* kHpLabel = "txt_hp";
    static constexpr const char* kDamageLabel = "txt_damage";
    static constexpr const char* kNameLabel = "txt_name";
    static constexpr const char* kGemLabel = "txt_gem";
    static constexpr const char* kSummonMarker = "summon";

    // Row p of `rows` rows stands for evolution index rows - 1 - p.
    static int32_t RowEvolution(size_t rows, size_t p) {
        return static_cast<int32_t>(rows) - 1 - static_cast<int32_t>(p);
    }

    // Pressing row p of a kind's list: buys that row's evolution through the battle, when the
    // evolution has been reached.
    void SummonAnimal(int32_t p);
    void SummonHuman(int32_t p);

    void awake() override;
    void on_enable() override;

private:
    void Summon(bool melee, int32_t p);
    void Reload(bool melee);
    // The offers shown close up from the top of the list: the places the layout gave the rows,
    // in row order, taken the first time the list is laid out.
    void StackShownRows(const std::vector<zg::Ref<zg::GameObject>>& rows, std::vector<zg::Vec2>& places);

    std::vector<zg::Vec2> animal_places_, human_places_;
};
