/*
 * Finds where the squad starts, with the track's own position as the fallback, and reads the fall
 * flag kept by the bridge.
 */
#include "runner/Run_Map.h"

#include "platform/game_object.h"
#include "runner/Run_Bridge.h"

zg::Vec3 Run_Map::GetPosStart() {
    if (Run_Bridge* b = bridge.get()) b->ResetBridge();
    const zg::GameObject* p = posStart.get();
    return p ? p->transform().position() : transform().position();
}

bool Run_Map::CheckDieByBridge() const {
    const Run_Bridge* b = bridge.get();
    return b && b->dieByBridge;
}
