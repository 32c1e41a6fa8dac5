#pragma once
// The way of a key from the enemy that dropped it to the key slots of the home screen, run by the
// key itself: it leaves the enemy, counts for the lucky box at once, jumps to a point nearby,
// rests there, and (unless the key panel is full) flies to the free key slot, where it shows in
// the slot and goes away.
//
// The key's own component, not the enemy's: a sequence ends with its owner's object, and the
// key outlives its enemy at the scene root. Deactivating or destroying the key ends the way (its
// enemy does so when it goes back to its pool, is handed out again or is destroyed); the tweens
// that move the key end with kill(key), as every tween of an object does.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/sequence.h"

class KeyFlight : public zg::Component {
public:
    // Drops the key: it leaves its parent and sets off. Nothing on an inactive key.
    void Drop();

private:
    zg::Sequence IEDrop();
    // The point of the jump `t` of the way (0 to 1) from jump_from_ to jump_to_.
    void PlaceOnJump(float t);
    // Where the free key slot sits in the world, as far in front of the camera as the key is.
    zg::Vec3 SlotPoint() const;

    zg::Vec3 jump_from_{0.0f}, jump_to_{0.0f};
};
