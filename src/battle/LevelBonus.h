#pragma once
// The bonus merge level, present while one is being played. The level itself (its units, its
// merge and aiming rules) arrives with the bonus-level offer; the battle asks only whether one
// is running and whether its units have been merged yet.
#include "platform/component.h"
#include "platform/object.h"

class LevelBonus : public zg::Component {
public:
    static inline zg::Ref<LevelBonus> instance;
    bool merged = false;

    static bool playing() { return static_cast<bool>(instance); }
};
