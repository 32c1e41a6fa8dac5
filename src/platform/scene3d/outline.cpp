/*
 * Enters an outline in its engine's list on enable and takes it out on disable; all() returns that
 * list.
 */
#include "platform/scene3d/outline.h"

#include "platform/game_object.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

const std::vector<Outline*>& Outline::all(const Engine& engine) { return EnabledList<Outline>::of(engine); }

void Outline::on_enable() { EnabledList<Outline>::add(engine(), this); }
void Outline::on_disable() { EnabledList<Outline>::remove(engine(), this); }

}  // namespace zg
