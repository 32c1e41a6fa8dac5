#pragma once
// The component of a track template: where the squad starts, where keys and fences are placed,
// and the track's bridge if it has one.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Run_Bridge;
namespace zg {
class GameObject;
}

class Run_Map : public zg::Component {
public:
    zg::Ref<zg::GameObject> posStart;
    zg::Ref<zg::GameObject> parentObs;
    zg::Ref<Run_Bridge> bridge;

    // Resets the bridge and returns the start point.
    zg::Vec3 GetPosStart();
    // The squad fell from this track's bridge.
    bool CheckDieByBridge() const;
};
