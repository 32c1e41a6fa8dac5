#include "content/bonus_boards.h"

#include <array>
#include <iterator>
#include <string>

#include "battle/LevelBonus.h"
#include "battle/UnitTemplates.h"
#include "content/battle_layout.h"
#include "platform/anim/line_renderer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene3d/mesh_renderer.h"

using namespace zg;
using namespace battle_layout;

namespace {

// The board stands in the middle of the ally half; the merged unit appears there.
constexpr Vec3 kBoardPosition{0.0f, 0.0f, kFrontRowZ - kCellPitch};
// The cells in the order one stroke runs through them: along the front row, back along the
// middle one, along the back one.
constexpr std::array<int, 15> kStrokeOrder = {0, 1, 2, 3, 4, 9, 8, 7, 6, 5, 10, 11, 12, 13, 14};

struct BonusEnemy {
    bool melee;
    int evolution_index;
    int slot;  // enemy slot, front row first, from the centre outwards
};
// Each board's army; the merged unit cannot be hurt, so they only decide how long it fights
// (each enemy falls at its fifth hit) and how many coins it pays.
constexpr BonusEnemy kArmies[][5] = {
    {{true, 2, 0}, {true, 2, 1}, {false, 1, 2}, {true, 3, 5}, {}},
    {{true, 3, 0}, {true, 3, 1}, {true, 3, 2}, {false, 2, 6}, {false, 2, 7}},
    {{true, 4, 0}, {true, 4, 1}, {true, 4, 2}, {false, 3, 3}, {false, 3, 4}},
};
constexpr int kArmySizes[] = {4, 5, 5};

Vec3 cell_position(int k) {
    const int row = k / kColumns;
    const int column = k % kColumns;
    return {(column - (kColumns - 1) * 0.5f) * kCellPitch, kCellHeight * 0.5f, kFrontRowZ - row * kCellPitch};
}

Vec3 slot_position(int k) {
    constexpr int kPerRow = static_cast<int>(std::size(kEnemyColumnX));
    return {kEnemyColumnX[k % kPerRow], 0.0f, kEnemyFrontZ + static_cast<float>(k / kPerRow) * kEnemyRowPitch};
}

GameObject* place(Engine& engine, const Prefab* prefab, GameObject& board, const Vec3& world, float yaw) {
    if (!prefab) return nullptr;
    GameObject* o = engine.instantiate(*prefab, &board);
    o->transform().set_position(world);
    o->transform().set_euler_angles({0.0f, yaw, 0.0f});
    return o;
}

// A white glove with a pointing finger, floating over the row.
void build_hand(Engine& engine, GameObject& board, const Vec3& first_unit) {
    GameObject* hand = engine.create(LevelBonus::kHandName, &board);
    hand->transform().set_position(first_unit + Vec3(0.0f, 1.0f, -1.0f));
    GameObject* palm = engine.create("palm", hand);
    palm->transform().set_local_scale({0.9f, 0.55f, 0.9f});
    palm->add_component<MeshRenderer>(PrimitiveShape::Sphere, Color{1.0f, 1.0f, 1.0f});
    GameObject* finger = engine.create("finger", hand);
    finger->transform().set_local_position({0.0f, -0.5f, 0.35f});
    finger->transform().set_euler_angles({150.0f, 0.0f, 0.0f});
    finger->transform().set_local_scale({0.3f, 0.7f, 0.3f});
    finger->add_component<MeshRenderer>(PrimitiveShape::Cone, Color{1.0f, 0.95f, 0.85f});
}

}  // namespace

void build_bonus_board(Engine& engine, GameObject& board, int board_index, const UnitTemplates& templates) {
    constexpr int kBoards = static_cast<int>(std::size(kBonusRowLengths));
    if (board_index < 0 || board_index >= kBoards) {
        log_warning("bonus board " + std::to_string(board_index) + " has no row; it stays a decoration");
        return;
    }
    // The decoration's props keep their places beside the board.
    const Vec3 shift = kBoardPosition - board.transform().position();
    for (size_t i = 0; i < board.child_count(); ++i) {
        Transform& t = board.child(i)->transform();
        t.set_local_position(t.local_position() - shift);
    }
    board.transform().set_position(kBoardPosition);

    // The row first among the children: small melee units with a ranged one every third place.
    const int length = kBonusRowLengths[board_index];
    Vec3 first{0.0f};
    for (int i = 0; i < length; ++i) {
        const bool ranged = i % 3 == 2;
        const auto& list = ranged ? templates.human_evolutions : templates.animal_evolutions;
        const size_t evolution = static_cast<size_t>(i % 2);
        const Prefab* prefab = evolution < list.size() ? list[evolution] : nullptr;
        const Vec3 at = cell_position(kStrokeOrder[static_cast<size_t>(i)]);
        if (i == 0) first = at;
        place(engine, prefab, board, at, 0.0f);
    }
    for (int i = 0; i < kArmySizes[board_index]; ++i) {
        const BonusEnemy& e = kArmies[board_index][i];
        const auto& list = e.melee ? templates.enemy_animal_evolutions : templates.enemy_human_evolutions;
        const Prefab* prefab = static_cast<size_t>(e.evolution_index) < list.size()
                                   ? list[static_cast<size_t>(e.evolution_index)]
                                   : nullptr;
        place(engine, prefab, board, slot_position(e.slot), 0.0f);
    }
    build_hand(engine, board, first);

    LineRenderer* line = board.add_component<LineRenderer>();
    line->set_width(0.25f, 0.25f);
    line->set_color({1.0f, 0.85f, 0.25f, 1.0f});
    board.add_component<LevelBonus>();
}
