# The browser build (cmake --preset web): emscripten's toolchain, the libraries of
# tools/web_deps.sh under build/web-deps/prefix, WebGL 2 through SDL2, the game's data and font
# packed into zorblin.data. Included by the top-level CMakeLists.txt in place of the host's
# find_package calls; the game's code is the same but for the *_web.cpp files, which replace
# their *_native.cpp counterparts (src/CMakeLists.txt picks them).
set(ZG_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "What tools/web_deps.sh installed")
if(NOT EXISTS "${ZG_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from ${ZG_WEB_DEPS}: run tools/web_deps.sh")
endif()
if(ZG_BUILD_TESTS OR ZG_BUILD_BENCH OR ZG_BUILD_FUZZ OR ZG_SANITIZE)
  message(FATAL_ERROR "The web build is the game alone: ZG_BUILD_TESTS, ZG_BUILD_BENCH, ZG_BUILD_FUZZ and ZG_SANITIZE must be OFF")
endif()

# Wasm exceptions; tail calls for the timed sequences' symmetric transfer (which rules out
# Asyncify, so the browser's frame callback drives the loop: app/window_loop_web.cpp).
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# libc++ 13 has only <experimental/coroutine>; the shim gives the standard names, which clang 14
# still traces to the experimental ones, with a warning that they go in LLVM 15.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The link runs emscripten's JavaScript optimiser under node, which needs Debian's node-acorn; a
# node from elsewhere (NodeSource's) does not look in Debian's module folder by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

function(zg_web_library name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${ZG_WEB_DEPS}/lib/${lib}")
  if(ARGN)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARGN}")
  endif()
endfunction()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ZG_WEB_DEPS}/include")
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE "${ZG_WEB_DEPS}/include")
zg_web_library(SDL2::SDL2 libSDL2.a "${ZG_WEB_DEPS}/include/SDL2")
zg_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${ZG_WEB_DEPS}/include/SDL2")
zg_web_library(PkgConfig::STB libstb.a "${ZG_WEB_DEPS}/include/stb;${ZG_WEB_DEPS}/include")
zg_web_library(zg_web_bullet_collision libBulletCollision.a)
zg_web_library(zg_web_linear_math libLinearMath.a)
set(BULLET_INCLUDE_DIRS "${ZG_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES zg_web_bullet_collision zg_web_linear_math)

# No SQLite in the browser: the player's store is the page's (app/store_setup_web.cpp), so the
# SQLite store, its schema and the notifications kept in it stay out.
set(ZG_WEB_EXCLUDE "/platform/store/(sqlite_[a-z_]*|store_schema)\\.cpp$|/platform/services/sqlite_[a-z_]*\\.cpp$")
set(ZG_DATA_DIR_BUILT "/data")  # where --preload-file puts data/ in the page's file system

# zg_web_executable(target): links the page's files, build/web/<target>.{html,js,wasm,data}.
function(zg_web_executable target)
  set(shell "${PROJECT_SOURCE_DIR}/web/index.html")
  if(NOT EXISTS "${shell}")
    set(shell "${PROJECT_SOURCE_DIR}/cmake/web_shell.html")
  endif()
  # The faces cut to the blocks the game's texts use (tools/web_deps.sh), packed where the
  # renderer looks for Debian's.
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set(cut_fonts "${ZG_WEB_DEPS}/share/fonts")
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${cut_fonts}/${font}")
      message(FATAL_ERROR "${cut_fonts}/${font} is missing: run tools/web_deps.sh")
    endif()
  endforeach()
  # SDL's audio calls these from its JavaScript; a file spares their '$' the shell's and Ninja's quoting.
  set(funcs "${CMAKE_BINARY_DIR}/web_library_funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # Debian's emcc calls htmlmin wrongly (with a list for an argument); the page is small anyway.
    -sMINIFY_HTML=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${cut_fonts}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut_fonts}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  # Relink when the page's files change.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${shell};${data_files};${cut_fonts}/DejaVuSans.ttf;${cut_fonts}/DejaVuSans-Bold.ttf")
endfunction()
