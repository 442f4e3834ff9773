# The web build: the game as WebAssembly for a static site, configured with emcmake against
# the libraries tools/web_deps.sh builds into DICEDARE_WEB_DEPS. No threads: the ad service,
# the store and the frame loop all run on the browser's main loop.
set(DICEDARE_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the web libraries")
set(ENV{PKG_CONFIG_LIBDIR} "${DICEDARE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${DICEDARE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${DICEDARE_WEB_DEPS}")

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)  # named by harfbuzz; no -pthread here: the build has no threads
# SDL2_ttf's CMake build installs a package config, no pkg-config file.
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
pkg_check_modules(WEBLIBS REQUIRED IMPORTED_TARGET sdl2 harfbuzz freetype2 libpng
  theoradec ogg sqlite3 zlib)

add_library(dicedare_warnings INTERFACE)
target_compile_options(dicedare_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wno-missing-field-initializers -Wno-deprecated-experimental-coroutine)

include(cmake/sources.cmake)
# Sound is not in the web build yet: its desktop backend loads SDL2_mixer at run time and
# decodes on threads.
list(REMOVE_ITEM DICEDARE_SDL_SOURCES src/platform/sdl/sdl_audio.cpp
  src/platform/sdl/mixer_library.cpp)
set(DICEDARE_WEB_SOURCES
  src/platform/web/browser_store.cpp
  src/platform/web/frame_wait.cpp
  src/platform/web/page_driver.cpp
)

add_executable(game src/app/main.cpp ${DICEDARE_CORE_SOURCES} ${DICEDARE_SDL_SOURCES}
  ${DICEDARE_WEB_SOURCES})
target_include_directories(game PRIVATE src)
target_include_directories(game SYSTEM BEFORE PRIVATE web/include)
target_link_libraries(game PRIVATE nlohmann_json::nlohmann_json SDL2_ttf::SDL2_ttf-static
  PkgConfig::WEBLIBS
  dicedare_warnings)
target_compile_definitions(game PRIVATE DICEDARE_VERSION="${PROJECT_VERSION}")
set(DICEDARE_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(DICEDARE_WEB_DATA ${CMAKE_BINARY_DIR}/data)
target_link_options(game PRIVATE
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_dicedare_script','_malloc','_free']"
  "SHELL:--pre-js ${DICEDARE_WEB_DIR}/store.js" "SHELL:--pre-js ${DICEDARE_WEB_DIR}/module.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DICEDARE_WEB_DATA}/fonts@/fonts")
set_target_properties(game PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${DICEDARE_WEB_DIR}/store.js;${DICEDARE_WEB_DIR}/module.js")
