#pragma once
// The keys events are pushed under, and the values an event carries.
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace zg {
class Object;
}

enum class EventKey : int32_t {
    AssignPlayer = 0,
    CheckpointEndgame = 1,
    Endgame = 2,
    LoadScene = 3,
    LoadLevel = 4,
};
inline constexpr int kEventKeyCount = 5;

// One pushed datum. Object pointers are only valid for the push that carries them.
using EventValue = std::variant<bool, int32_t, int64_t, float, double, std::string, zg::Object*>;
using EventArgs = std::span<const EventValue>;

// Base for event data records: the key the record's class is pushed under.
struct EventData {
    explicit EventData(EventKey key = EventKey::AssignPlayer) : message(key) {}
    virtual ~EventData() = default;
    EventKey message;
};
