#pragma once
// What a trigger or a switch of the track runs when touched: an ordered list of parameterless
// operations on objects of the same track, wired by the track's content.
#include <functional>
#include <vector>

using Run_Action = std::function<void()>;
using Run_ActionList = std::vector<Run_Action>;

// Runs every action in order; an empty entry is skipped.
inline void run_actions(const Run_ActionList& list) {
    for (const Run_Action& a : list)
        if (a) a();
}
