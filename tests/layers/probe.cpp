// Compiled as part of one layer, including one header of a layer it may not use: the build must
// refuse it (tests/layers/CMakeLists.txt).
#include ZG_PROBE_HEADER
