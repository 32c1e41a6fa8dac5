/*
 * Looks up the listed GL functions in order through SDL and stops at the first one missing,
 * leaving those after it unloaded, so a failed table must not be used.
 */
#include "render/gl/gl_functions.h"

#include <SDL.h>

namespace zg {

bool GlFunctions::load(std::string& error) {
#define ZG_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        error = "OpenGL ES function gl" #name " is missing";          \
        return false;                                                 \
    }
    ZG_GL_FUNCTIONS(ZG_GL_LOAD)
#undef ZG_GL_LOAD
    return true;
}

}  // namespace zg
