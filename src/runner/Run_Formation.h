#pragma once
// Lays the squad's members out around its centre: a staggered (honeycomb) block that widens with
// the squad while it runs, and a plain block of rows for the last stand of a backward track.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Run_Ally;

class Run_Formation : public zg::Component {
public:
    int32_t maxCenter = 7;  // the widest row allowed
    float offset = 2.0f;    // spacing between neighbouring places
    std::vector<zg::Ref<Run_Ally>> _list;
    int32_t _curCol = 1;

    void SetFormation(const std::vector<zg::Ref<Run_Ally>>& list);
    void FormationRectangle(const std::vector<zg::Ref<Run_Ally>>& list);
    // Authoring aid: lays out the runner characters placed under this object.
    void SortFormation();

    // The places SetFormation hands out for a squad of n, in order (at most the block's places);
    // also sets _curCol. Kept apart so the layouts can be read without members.
    void StaggeredPlaces(int32_t n, std::vector<zg::Vec3>& out);
    static void RectanglePlaces(int32_t n, std::vector<zg::Vec3>& out);

private:
    void Stagger(int32_t rows, int32_t cols, int32_t n, std::vector<zg::Vec3>& out);
    std::vector<zg::Vec3> places_;  // reused, so a re-layout allocates nothing once grown
};
