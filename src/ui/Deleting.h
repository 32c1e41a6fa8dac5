#pragma once
// The delete zone of the home screen: reports whether the finger is over it while a unit is
// dragged, and turns red meanwhile.
#include "platform/component.h"

class Deleting : public zg::Component {
public:
    static inline bool holding = false;
};
