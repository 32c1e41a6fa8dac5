/*
 * Gives the four board layer numbers their names in the engine's layer table.
 */
#include "core/game_layers.h"

#include "platform/layers.h"

void game_layers::register_names() {
    zg::layers::set_name(grid, "grid");
    zg::layers::set_name(ally, "ally");
    zg::layers::set_name(enemy, "enemy");
    zg::layers::set_name(ground, "ground");
}
