// The crowd workload shared with a peer engine: our physics must count what an engine-free reading
// of the workload counts, and that reading what the peer reports.
#include <gtest/gtest.h>

#include "../../../bench/crowd_workload.h"

namespace {

TEST(CrowdWorkload, TheReferenceCountsWhatThePeerReports) {
    const crowd::Counts c = crowd::reference(crowd::kSteps);
    EXPECT_EQ(c.bullet_hits, 1620);
    EXPECT_EQ(c.chaser_kills, 316);
    EXPECT_EQ(c.member_chaser_begins, 0);
}

TEST(CrowdWorkload, PhysicsCountsWhatTheReferenceCounts) {
    // A shorter run as well, so a fault in the first kills is not hidden by the totals.
    for (int steps : {200, crowd::kSteps}) {
        crowd::Scene scene;
        for (int k = 0; k < steps; ++k) scene.run_step(k);
        const crowd::Counts want = crowd::reference(steps);
        EXPECT_EQ(scene.counts.bullet_hits, want.bullet_hits) << steps << " steps";
        EXPECT_EQ(scene.counts.chaser_kills, want.chaser_kills) << steps << " steps";
        EXPECT_EQ(scene.counts.member_chaser_begins, want.member_chaser_begins) << steps << " steps";
        EXPECT_GT(want.chaser_kills, 0) << steps << " steps";
    }
}

}  // namespace
