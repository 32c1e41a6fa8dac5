/*
 * Measures elapsed time from a steady clock reading, so changes to the system's wall clock do not
 * affect it.
 */
#include "app/process_clock.h"

#include <chrono>

namespace zg {
namespace {

const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

}  // namespace

double seconds_since_process_start() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_started).count();
}

}  // namespace zg
