# The layers of the program, one library each, linked only along the arrows that
# docs/structure.md draws. A layer makes public only its own folder below src/, through a folder
# of links in the build tree that shows that folder at its place, so an include of a layer it
# does not link names no file and does not compile. tests/layering.cmake checks what the build
# cannot see (an include by "../", one relative to the file's own folder, or SDL outside the
# backend).
#
# Needs, set by the including file:
#   DICEDARE_PLATFORM_LIBS  what the platform core links (JSON, SQLite, threads)
#   DICEDARE_BACKEND        the name of this build's window backend: dicedare_desktop or
#                           dicedare_web; its sources are DICEDARE_SDL_SOURCES and
#                           DICEDARE_BACKEND_SOURCES, its libraries DICEDARE_BACKEND_LIBS, and
#                           DICEDARE_BACKEND_FOLDERS the folders it makes public
#   DICEDARE_APP_PORT_SOURCES  what the app layer adds in this build
include_guard()
set(DICEDARE_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# Makes `target`'s include folder show each of `folders` (below src/) whole.
function(dicedare_show_folders target scope)
  set(root ${DICEDARE_LAYERS_DIR}/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Makes `target`'s include folder show the headers directly in `folder`, not its subfolders:
# the platform core's folder holds the backends' folders too.
function(dicedare_show_headers target folder)
  set(root ${DICEDARE_LAYERS_DIR}/${target})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
    ${CMAKE_SOURCE_DIR}/src/${folder}/*.inl)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The tables written from data/, which every layer may read.
add_library(dicedare_generated INTERFACE)
dicedare_show_folders(dicedare_generated INTERFACE generated)

# The platform core: the scene runtime, knowing nothing of the game or of windows.
add_library(dicedare_platform STATIC ${DICEDARE_PLATFORM_SOURCES})
dicedare_show_headers(dicedare_platform platform)
target_link_libraries(dicedare_platform PUBLIC ${DICEDARE_PLATFORM_LIBS} PRIVATE dicedare_warnings)

# The game's folders. cards/ is data and picking: it sees only the generated tables.
add_library(dicedare_cards STATIC ${DICEDARE_CARDS_SOURCES})
dicedare_show_folders(dicedare_cards PUBLIC cards)
target_link_libraries(dicedare_cards PUBLIC dicedare_generated PRIVATE dicedare_warnings)

add_library(dicedare_locale STATIC ${DICEDARE_LOCALE_SOURCES})
dicedare_show_folders(dicedare_locale PUBLIC locale)
target_link_libraries(dicedare_locale PUBLIC dicedare_cards dicedare_platform
  PRIVATE dicedare_generated dicedare_warnings)

add_library(dicedare_presentation STATIC ${DICEDARE_PRESENTATION_SOURCES})
dicedare_show_folders(dicedare_presentation PUBLIC presentation)
target_link_libraries(dicedare_presentation PUBLIC dicedare_cards dicedare_locale
  dicedare_platform PRIVATE dicedare_warnings)

add_library(dicedare_board STATIC ${DICEDARE_BOARD_SOURCES})
dicedare_show_folders(dicedare_board PUBLIC board)
target_link_libraries(dicedare_board PUBLIC dicedare_cards dicedare_generated dicedare_locale
  dicedare_platform dicedare_presentation PRIVATE dicedare_warnings)

add_library(dicedare_menu STATIC ${DICEDARE_MENU_SOURCES})
dicedare_show_folders(dicedare_menu PUBLIC menu)
target_link_libraries(dicedare_menu PUBLIC dicedare_board dicedare_cards dicedare_locale
  dicedare_platform dicedare_presentation PRIVATE dicedare_warnings)

# The game as a whole, on the platform core alone: what the tests and the headless driver run.
add_library(dicedare_app STATIC ${DICEDARE_APP_SOURCES} ${DICEDARE_APP_PORT_SOURCES})
dicedare_show_folders(dicedare_app PUBLIC app)
target_link_libraries(dicedare_app PUBLIC dicedare_board dicedare_cards dicedare_locale
  dicedare_menu dicedare_platform dicedare_presentation PRIVATE dicedare_warnings)

# The window backend on SDL2 with this build's port, on the platform core.
add_library(${DICEDARE_BACKEND} STATIC ${DICEDARE_SDL_SOURCES} ${DICEDARE_BACKEND_SOURCES})
dicedare_show_folders(${DICEDARE_BACKEND} PUBLIC ${DICEDARE_BACKEND_FOLDERS})
target_link_libraries(${DICEDARE_BACKEND} PUBLIC dicedare_platform ${DICEDARE_BACKEND_LIBS}
  PRIVATE dicedare_generated dicedare_warnings)

# How the game's own pieces look in the window, on the backend.
add_library(dicedare_looks STATIC ${DICEDARE_LOOKS_SOURCES})
dicedare_show_folders(dicedare_looks PUBLIC looks)
target_link_libraries(dicedare_looks PUBLIC ${DICEDARE_BACKEND} dicedare_platform
  PRIVATE dicedare_generated dicedare_warnings)
