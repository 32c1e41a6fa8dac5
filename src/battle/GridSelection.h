#pragma once
// The board's cell controller: follows the finger while an ally is dragged, highlights the cell
// under it, and on release moves, merges or sends the ally back.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Ally;
namespace zg {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace zg

class GridSelection : public zg::Component {
public:
    static inline zg::Ref<zg::GameObject> current_grid;

    zg::Ref<zg::Camera> cam;
    uint32_t grid_layer = 0;
    uint32_t ground_layer = 0;
    zg::Ref<zg::GameObject> grid_obj;
    zg::Ref<zg::GameObject> reward;
    std::vector<zg::Ref<zg::MeshRenderer>> grid_sprites;  // one highlight per cell, cell order
    std::vector<zg::Ref<zg::GameObject>> grids;           // the cells; element k is cell k

    void SetAllyToGrid(Ally& ally, zg::GameObject& grid);
    void UnSelectGrid();
    void StartFight();
    void ReloadLevel();
    // The reward object is shown from level index 3 on.
    void ShowReward();

    void awake() override;
    void on_enable() override;
    void update() override;
};
