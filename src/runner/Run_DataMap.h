#pragma once
// The placed-objects record of one runner track: which way it runs, the recruits and standing
// enemies, the gates, the keys and the fences, each at a pose relative to its parent on the
// track. Loaded from the track's file under data/tracks/ and read by the runner controller when
// it builds the track.
#include <cstdint>
#include <vector>

#include "platform/math.h"

// A gate's operation; on an entry of localObjOnMap it says what stands there (Addition: a waiting
// recruit, Subtraction: a standing enemy).
enum class Calculator : int32_t {
    Addition = 0,
    Subtraction = 1,
    Multiplication = 2,
    Division = 3,
};

struct PosAngleObj {
    zg::Vec3 localPos{};    // relative to the parent it is placed under, world units
    zg::Vec3 localAngle{};  // Euler angles in degrees

    PosAngleObj() = default;
    PosAngleObj(zg::Vec3 pos, zg::Vec3 angle) : localPos(pos), localAngle(angle) {}
};

struct InforObject : PosAngleObj {
    Calculator calculator = Calculator::Addition;
    int32_t count = 0;  // the gate's operand; unused on localObjOnMap entries

    InforObject() = default;
    InforObject(zg::Vec3 pos, zg::Vec3 angle, Calculator calc, int32_t n)
        : PosAngleObj(pos, angle), calculator(calc), count(n) {}
};

struct Run_DataMap {
    bool forward = true;                     // false: the squad runs facing back at chasers and shoots
    std::vector<InforObject> localObjOnMap;  // recruits and standing enemies, relative to the track root
    std::vector<InforObject> boards;         // gates, relative to the track root; a row's gates consecutive
    std::vector<PosAngleObj> keys;           // relative to the track's obstacle parent
    std::vector<PosAngleObj> fences;         // relative to the track's obstacle parent
};
