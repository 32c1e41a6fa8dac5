// No tests here: the leak checker's setup for this test program, in sanitizer builds only.
//
// Mesa keeps allocations for the life of the process (its shader cache, LLVM's JIT) and unloads
// its driver when the context goes, so the leak report at exit names modules that are no longer
// there and cannot be suppressed by name. Keeping the driver's libraries loaded lets the report
// name them, and the suppressions below drop those reports; leaks in our own code still show.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {
const bool kDriverPinned = [] {
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libEGL.so\n";
}
#endif
