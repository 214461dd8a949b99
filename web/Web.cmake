# The browser build (emcmake, Debian's emscripten): flags for every target. The SDL, FreeType and
# SQLite libraries come from the prefix that scripts/build-web.sh builds (VANTILE_WEB_PREFIX).
set(VANTILE_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, SDL2_ttf, SDL2_mixer, FreeType and SQLite built for the web")
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/shim)
# clang reports a few unused constants and fields that g++ does not; the fuzz preset lets them pass too.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
  -Wno-error=unused-const-variable -Wno-error=unused-private-field)
add_link_options(-fexceptions)
# No threads in the page: any static host serves it (threads would need cross-origin isolation).
set(VANTILE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
