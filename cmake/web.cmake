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
# SDL2_ttf's and SDL2_mixer's CMake builds install package configs, no pkg-config files.
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
find_package(SDL2_mixer 2.6 REQUIRED CONFIG)
pkg_check_modules(WEBLIBS REQUIRED IMPORTED_TARGET sdl2 harfbuzz freetype2 libpng
  theoradec vorbisfile vorbis ogg sqlite3 zlib)

add_library(dicedare_warnings INTERFACE)
target_compile_options(dicedare_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wno-deprecated-experimental-coroutine)

include(cmake/sources.cmake)
# Every file of the page sees the Linux names that the page's libc lacks.
include_directories(SYSTEM BEFORE web/include)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/include/linux_compat.h")
# SDL2_mixer is linked in: a page loads no library at run time.
set(DICEDARE_PLATFORM_LIBS nlohmann_json::nlohmann_json PkgConfig::WEBLIBS)
set(DICEDARE_BACKEND dicedare_web)
set(DICEDARE_BACKEND_SOURCES ${DICEDARE_WEB_SOURCES})
set(DICEDARE_BACKEND_LIBS SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
  PkgConfig::WEBLIBS)
set(DICEDARE_BACKEND_FOLDERS platform/sdl platform/web)
# Checking the scene files and writing screenshots (and with them PNG writing and zlib's
# deflate) are the desktop program's.
set(DICEDARE_APP_PORT_SOURCES)
include(cmake/layers.cmake)

# The game's rules, scripts, scene loading, store and driver are compiled for size; the backend
# (drawing, text, sound, video) and the game's painters, where the frames spend their time, for
# speed.
foreach(layer dicedare_platform dicedare_cards dicedare_locale dicedare_presentation
    dicedare_board dicedare_menu dicedare_app)
  target_compile_options(${layer} PRIVATE -Oz)
endforeach()
set_source_files_properties(${DICEDARE_MAIN_WEB_SOURCES} ${DICEDARE_WEB_SOURCES} PROPERTIES
  COMPILE_OPTIONS "-Oz")

add_executable(game ${DICEDARE_MAIN_WEB_SOURCES})
target_link_libraries(game PRIVATE dicedare_app dicedare_looks dicedare_web dicedare_warnings)
target_compile_definitions(game PRIVATE DICEDARE_VERSION="${PROJECT_VERSION}")
set(DICEDARE_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# The functions the page calls: those of the contract with the page, and Emscripten's.
file(READ ${DICEDARE_WEB_DIR}/page_contract.json dicedare_contract)
string(JSON dicedare_export_count LENGTH "${dicedare_contract}" exports)
set(DICEDARE_PAGE_EXPORTS "'_main','_malloc','_free'")
math(EXPR dicedare_last_export "${dicedare_export_count} - 1")
foreach(at RANGE ${dicedare_last_export})
  string(JSON name MEMBER "${dicedare_contract}" exports ${at})
  string(APPEND DICEDARE_PAGE_EXPORTS ",'_${name}'")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DICEDARE_WEB_DIR}/page_contract.json)
set(DICEDARE_WEB_DATA ${CMAKE_BINARY_DIR}/data)
target_link_options(game PRIVATE
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  # Only the frame loop gives the page back to the browser (web/module.js turns off SDL's own
  # yields in its delays and presents): SDL's functions stay as they are, uninstrumented.
  "-sASYNCIFY_REMOVE=['SDL_Delay','Emscripten_UpdateWindowFramebuffer','Emscripten_GLES_SwapWindow']"
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  # SDL's audio resumes the page's AudioContext at the first tap, click or key, and calls back
  # into the program from the browser's audio callback.
  # (The names start with "$", which a shell would expand: they come from a file.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${DICEDARE_WEB_DIR}/library_funcs.json"
  "-sEXPORTED_FUNCTIONS=[${DICEDARE_PAGE_EXPORTS}]"
  "SHELL:--pre-js ${DICEDARE_WEB_DIR}/module.js" "SHELL:--post-js ${DICEDARE_WEB_DIR}/store.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DICEDARE_WEB_DATA}/fonts@/fonts")
# The data package is written when the program links: a changed asset or face links it again.
file(GLOB_RECURSE DICEDARE_WEB_PACKAGED CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*"
  "${DICEDARE_WEB_DATA}/fonts/*")
set_target_properties(game PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${DICEDARE_WEB_DIR}/store.js;${DICEDARE_WEB_DIR}/module.js;${DICEDARE_WEB_PACKAGED}")

# The bare page the browser benchmarks compare with (bench/web_bench.mjs).
add_executable(bare bench/web_bare.cpp)
target_link_libraries(bare PRIVATE SDL2_ttf::SDL2_ttf-static PkgConfig::WEBLIBS)
target_link_options(bare PRIVATE
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${DICEDARE_WEB_DIR}/module.js"
  # The baseline keeps the whole face it was first measured with.
  "SHELL:--preload-file /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf@/fonts/NotoSans-Regular.ttf")
set_target_properties(bare PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
