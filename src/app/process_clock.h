#pragma once
// Time since the program started (since its static data was set up, just before main), for the
// start-up figures the window reports.
namespace zg {

double seconds_since_process_start();

}  // namespace zg
