#pragma once
// The services of a run: the headless device with its clock, and, when the store is a SQLite
// file, notifications kept in the same database and the analytics log written beside it.
#include <cstdint>
#include <optional>

namespace zg {

class Engine;

// Call after the store is installed. `clock_start` in local seconds; the computer's clock when absent.
void install_session_services(Engine& engine, std::optional<int64_t> clock_start);

}  // namespace zg
