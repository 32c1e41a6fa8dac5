#pragma once
// The bonus merge level: the component of a bonus board. A row of units stands on the board, a
// hand glides along them, and the player swipes across them all in one stroke; once every unit
// of the row has been touched they gather into one melee unit, whose evolution grows with the
// row's length, and that unit fights the board's enemies in an ordinary battle (allies take no
// damage in a bonus level). While a board is live, other parts of the battle change: the board's
// drag handling is off, an ally is picked by the finger passing over it, and the start is refused
// until the row has been merged.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

class Ally;
class Enemy;
namespace zg {
class GameObject;
class LineRenderer;
}  // namespace zg

class LevelBonus : public zg::Component {
public:
    // The live bonus level, or none.
    static inline zg::Ref<LevelBonus> instance;
    static bool playing() { return static_cast<bool>(instance); }

    static constexpr float kHandPathSeconds = 3.0f;
    static constexpr float kGatherSeconds = 2.0f;
    static constexpr float kMergedAfterSeconds = 1.0f;
    static constexpr const char* kHandName = "hand";

    // The line drawn through the touched units, on the board's own object.
    zg::Ref<zg::LineRenderer> renderer;
    // Units touched so far, in touch order.
    std::vector<zg::Ref<Ally>> line_allies;
    // The row: every unit among the board's children.
    std::vector<zg::Ref<Ally>> allies;
    // Where each unit child stood when the board was made, in child order.
    std::vector<zg::Vec3> init_poses;
    bool merged = false;
    // The unit the last merge made.
    zg::Ref<zg::GameObject> ally_merged;
    // The guiding hand: the child whose name contains "hand".
    zg::Ref<zg::GameObject> hand;

    bool Merged() const { return merged; }
    // Evolution number of the unit a row of n units merges into.
    static int32_t MergedEvolution(size_t n);

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    zg::Sequence IESetUp();
    zg::Sequence IEPlaceMerged(int32_t evolution_number);
    void PickUnderFinger();
    void Merge();
    void ReturnMerged();

    // The board's enemies and where each stood, so a second play starts them afresh.
    std::vector<zg::Ref<Enemy>> enemies_;
    std::vector<zg::Vec3> enemy_poses_;
};
