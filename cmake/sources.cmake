# Source files, listed explicitly, one list per layer (see docs/structure.md). Every .cpp below
# src/ is in exactly one list; the build stops with a message naming a file that is in none.

# The platform core: scene tree, runtime, routines, scene loader, store, ads.
set(DICEDARE_PLATFORM_SOURCES
  src/platform/ad_taps.cpp
  src/platform/files.cpp
  src/platform/local_ads.cpp
  src/platform/routine.cpp
  src/platform/runtime.cpp
  src/platform/scene.cpp
  src/platform/scene_loader.cpp
  src/platform/script.cpp
  src/platform/script_ads.cpp
  src/platform/services.cpp
  src/platform/store.cpp
  src/platform/stored_text.cpp
  src/platform/utf8.cpp
)

# Cards: kinds, decks, headings and the language table; data and picking only.
set(DICEDARE_CARDS_SOURCES
  src/cards/card_kinds.cpp
  src/cards/card_levels.cpp
  src/cards/card_titles.cpp
  src/cards/deck_de.cpp
  src/cards/deck_el.cpp
  src/cards/deck_en.cpp
  src/cards/deck_es.cpp
  src/cards/deck_fr.cpp
  src/cards/deck_it.cpp
  src/cards/deck_ja.cpp
  src/cards/deck_pt.cpp
  src/cards/deck_ru.cpp
  src/cards/deck_tr.cpp
  src/cards/deck_zh.cpp
  src/cards/short_cards.cpp
)

# The game's languages: the current one, the language grid, the menu's texts.
set(DICEDARE_LOCALE_SOURCES
  src/locale/language.cpp
  src/locale/language_grid.cpp
  src/locale/menu_language.cpp
)

# What the game shows and sounds around the boards: hints, feedback, sounds.
set(DICEDARE_PRESENTATION_SOURCES
  src/presentation/confirm_panel.cpp
  src/presentation/game_sounds.cpp
  src/presentation/hints.cpp
  src/presentation/presentation.cpp
)

# The boards, the dice and the tokens.
set(DICEDARE_BOARD_SOURCES
  src/board/board.cpp
  src/board/boards.cpp
  src/board/card_draw.cpp
  src/board/dice.cpp
  src/board/game_keeping.cpp
  src/board/path_follower.cpp
  src/board/player_names.cpp
  src/board/player_texts.cpp
  src/board/saved_game.cpp
  src/board/turn_marks.cpp
  src/board/turns.cpp
)

# The main menu and the name entry.
set(DICEDARE_MENU_SOURCES
  src/menu/game_offer.cpp
  src/menu/level_choice.cpp
  src/menu/main_menu.cpp
  src/menu/name_entry.cpp
)

# The game as a whole: its run, its scripts and scenes, the automation driver. (main.cpp

# is the program's, below.)
set(DICEDARE_APP_SOURCES
  src/app/automation.cpp
  src/app/game.cpp
  src/app/game_scripts.cpp
  src/app/room_panel.cpp
)

# The program itself, on the desktop and in the page: main() and what the port decides of it
# (app/port.h).
set(DICEDARE_MAIN_DESKTOP_SOURCES
  src/app/main.cpp
  src/app/desktop_port.cpp
)
set(DICEDARE_MAIN_WEB_SOURCES
  src/app/main.cpp
  src/app/web_port.cpp
)

# Only the desktop program checks the scene files.
set(DICEDARE_APP_DESKTOP_SOURCES
  src/app/scene_check.cpp
)

# The window backend on SDL2, shared by both ports: drawing, text, input, sound, video.
set(DICEDARE_SDL_SOURCES
  src/platform/sdl/ad_overlay.cpp
  src/platform/sdl/bidi.cpp
  src/platform/sdl/canvas.cpp
  src/platform/sdl/changed_areas.cpp
  src/platform/sdl/draw_areas.cpp
  src/platform/sdl/face_cache.cpp
  src/platform/sdl/face_looks.cpp
  src/platform/sdl/fonts.cpp
  src/platform/sdl/images.cpp
  src/platform/sdl/input.cpp
  src/platform/sdl/png_io.cpp
  src/platform/sdl/frame_step.cpp
  src/platform/sdl/object_drawer.cpp
  src/platform/sdl/renderer.cpp
  src/platform/sdl/renderer_choice.cpp
  src/platform/sdl/painters.cpp
  src/platform/sdl/scene_changes.cpp
  src/platform/sdl/sdl_audio.cpp
  src/platform/sdl/shapes.cpp
  src/platform/sdl/still_layer.cpp
  src/platform/sdl/store_notice.cpp
  src/platform/sdl/text.cpp
  src/platform/sdl/text_layout.cpp
  src/platform/sdl/theora_decoder.cpp
  src/platform/sdl/theora_video.cpp
  src/platform/sdl/window.cpp
)

# The desktop port of the window backend.
set(DICEDARE_DESKTOP_SOURCES
  src/platform/sdl/desktop/face_cut.cpp
  src/platform/sdl/desktop/font_lookup.cpp
  src/platform/sdl/desktop/layer_format.cpp
  src/platform/sdl/desktop/mixer_library.cpp
  src/platform/sdl/desktop/port.cpp
  src/platform/sdl/desktop/screenshot.cpp
)

# The web port of the window backend (built by cmake/web.cmake).
set(DICEDARE_WEB_SOURCES
  src/platform/web/browser_store.cpp
  src/platform/web/canvas_present.cpp
  src/platform/web/font_lookup.cpp
  src/platform/web/frame_wait.cpp
  src/platform/web/layer_format.cpp
  src/platform/web/mixer_linked.cpp
  src/platform/web/page_controls.cpp
  src/platform/web/page_driver.cpp
  src/platform/web/page_pixels.cpp
  src/platform/web/port.cpp
)

# How the game's own pieces look in the window: painters it hands to the renderer.
set(DICEDARE_LOOKS_SOURCES
  src/looks/board_looks.cpp
)
# The code phones scan to join a room (libqrencode): the desktop program's window only.
set(DICEDARE_QR_LOOK_SOURCES
  src/looks/qr_look.cpp
)

# Rooms: the protocol a host and the players' phones speak, with no transport and no window.
set(DICEDARE_ROOMS_SOURCES
  src/rooms/intent_operations.cpp
  src/rooms/protocol.cpp
  src/rooms/room.cpp
  src/rooms/room_keys.cpp
)

# The rooms' link to a NATS server (libnats).
set(DICEDARE_ROOMS_NATS_SOURCES
  src/rooms/nats/nats_room.cpp
)

# The board as a room sees it and plays it.
set(DICEDARE_ROOM_GAME_SOURCES
  src/app/room_host.cpp
  src/app/room_table.cpp
)

# The game's rooms on a NATS server: the board's host over the server's link.
set(DICEDARE_ROOM_SERVICE_SOURCES
  src/app/nats_rooms.cpp
)

# Every .cpp below src/ is in one of the lists: a new file that is in none would otherwise show
# only as a link error (or not at all, if nothing calls it yet).
set(DICEDARE_ALL_LISTED
  ${DICEDARE_MAIN_DESKTOP_SOURCES} ${DICEDARE_MAIN_WEB_SOURCES} ${DICEDARE_PLATFORM_SOURCES}
  ${DICEDARE_CARDS_SOURCES} ${DICEDARE_LOCALE_SOURCES}
  ${DICEDARE_PRESENTATION_SOURCES} ${DICEDARE_BOARD_SOURCES} ${DICEDARE_MENU_SOURCES}
  ${DICEDARE_APP_SOURCES} ${DICEDARE_APP_DESKTOP_SOURCES} ${DICEDARE_SDL_SOURCES}
  ${DICEDARE_DESKTOP_SOURCES} ${DICEDARE_WEB_SOURCES} ${DICEDARE_LOOKS_SOURCES}
  ${DICEDARE_ROOMS_SOURCES} ${DICEDARE_ROOMS_NATS_SOURCES} ${DICEDARE_ROOM_GAME_SOURCES}
  ${DICEDARE_ROOM_SERVICE_SOURCES} ${DICEDARE_QR_LOOK_SOURCES})
# (Run with -P and -DDICEDARE_SOURCE_ROOT=DIR, it checks the tree at DIR.)
if(NOT DEFINED DICEDARE_SOURCE_ROOT)
  set(DICEDARE_SOURCE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
  file(GLOB_RECURSE dicedare_found RELATIVE ${DICEDARE_SOURCE_ROOT} ${DICEDARE_SOURCE_ROOT}/src/*.cpp)
else()
  file(GLOB_RECURSE dicedare_found RELATIVE ${DICEDARE_SOURCE_ROOT} CONFIGURE_DEPENDS
    ${DICEDARE_SOURCE_ROOT}/src/*.cpp)
endif()
foreach(file ${dicedare_found})
  if(NOT file IN_LIST DICEDARE_ALL_LISTED)
    message(SEND_ERROR "${file} is in no list of cmake/sources.cmake: add it to the list of "
      "its layer, or it is not built")
  endif()
endforeach()
