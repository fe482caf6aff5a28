# The WebAssembly build: emscripten's own toolchain, then the staging prefix
# that scripts/web_deps fills (SDL, Bullet, GoogleTest built for wasm; the
# header-only packages linked in). Nothing is looked up in the machine's /usr.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(BOXER_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix")
get_filename_component(BOXER_WEB_PREFIX "${BOXER_WEB_PREFIX}" ABSOLUTE)
list(PREPEND CMAKE_FIND_ROOT_PATH "${BOXER_WEB_PREFIX}")
# emscripten's sysroot has an SDL2 package of its own that downloads its port.
set(SDL2_DIR "${BOXER_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL built for wasm from its Debian source")
list(APPEND CMAKE_PREFIX_PATH "${BOXER_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BOXER_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# What the older libc++ of this emscripten lacks, ahead of every C++ file.
set(BOXER_COMPAT "${CMAKE_CURRENT_LIST_DIR}/../src/platform/compat")
get_filename_component(BOXER_COMPAT "${BOXER_COMPAT}" ABSOLUTE)
set(CMAKE_CXX_FLAGS_INIT
    "-fwasm-exceptions -isystem ${BOXER_COMPAT}/include -include ${BOXER_COMPAT}/std_compat.h -Wno-deprecated-experimental-coroutine")
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sNODERAWFS=1")
