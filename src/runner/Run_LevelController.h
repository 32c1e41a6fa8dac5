#pragma once
// The runner stage's controller. The runner itself is not built yet: until it is, ReloadRun
// stands in for a run that the squad finishes at once, handing the battle board the stage's
// survivors (one e1 ranged unit on the first free cell, entered into the saved team as the
// runner's hand-over does) and refreshing the home screen. It is started five frames after the
// scene is made, as the runner will be, and again by the result popup's Next.
#include <cstdint>

#include "platform/component.h"
#include "ui/LevelRoad.h"

// The result popups drive the road to the next level through it (LevelRoad).
class Run_LevelController : public zg::Component, public LevelRoad {
public:
    static inline Run_LevelController* instance = nullptr;
    // Survivors of the stand-in run.
    static constexpr int32_t kStandInSurvivors = 1;

    void ReloadRun() override;
    // Kept for the result popup's Next: the runner saves its squad before the next level.
    void SavePref() override {}

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    zg::Sequence IEStart();
};
