#pragma once
// The leak checker's setup for the zorblin program, in sanitizer builds only; main.cpp includes
// it once. Mesa keeps allocations for the life of the process (its shader cache, LLVM's JIT) and
// unloads its driver when the context goes, so the report at exit would name modules that are no
// longer there and could not be suppressed by name. Keeping the driver's libraries loaded lets
// the report name them, and the suppressions drop those; leaks in our own code still show.
// (tests/render/driver_leaks_test.cpp does the same for the render tests.)
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace zg::leak_check {
inline const bool kDriverPinned = [] {
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();
}  // namespace zg::leak_check

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libEGL.so\n";
}
#endif
