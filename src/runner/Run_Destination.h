#pragma once
// The finish of a track (tag "Finish"). A forward track is won there at once; on a backward track
// the squad makes a last stand at posCenter against a final wave sized to it, and wins when no
// enemy is left.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace zg {
class GameObject;
}

class Run_Destination : public zg::Component {
public:
    static constexpr const char* kTag = "Finish";
    static constexpr float kToCenterSeconds = 0.5f;

    zg::Ref<zg::GameObject> posCenter;
    bool _collision = false;

    void Finish();
    // A new attempt on the same track instance: the finish acts again, the props hide.
    void ResetFinish();
    void awake() override;

private:
    zg::Sequence IEWaitLastStand(int32_t attempt);
};
