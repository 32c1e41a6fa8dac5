/*
 * Holds a spot in its engine's list while it is enabled, for all() to return, and reads the layer
 * from the game object on each call.
 */
#include "platform/scene3d/round_spot.h"

#include "platform/game_object.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

const std::vector<RoundSpot*>& RoundSpot::all(const Engine& engine) { return EnabledList<RoundSpot>::of(engine); }

int RoundSpot::layer() const { return game_object().layer(); }

void RoundSpot::on_enable() { EnabledList<RoundSpot>::add(engine(), this); }
void RoundSpot::on_disable() { EnabledList<RoundSpot>::remove(engine(), this); }

}  // namespace zg
