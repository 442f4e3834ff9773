# The layers are libraries (cmake/layers.cmake): an include of a layer that a library does not
# link finds no file. This check holds what the build cannot see:
#   - an include by "../", or relative to the including file's own folder ("sdl/colour.h" from
#     platform/), which the compiler finds beside the file whatever the layers say: every
#     include of the program names its path from src/;
#   - the arrows themselves, for quoted and <...> includes alike, so that a wrong arrow is named
#     plainly and not as a missing file:
#       app/  ->  the game folders (board/ cards/ locale/ menu/ presentation/)  ->  platform/ core
#       app/  ->  looks/ (how the game's pieces look in the window)  ->  platform/ and a backend
#     cards/ is data and picking: it reads only generated/. The boards never include menu/. The
#     game folders never include looks/. The platform core never includes the game, looks/,
#     app/ or a backend; the backend's shared files (platform/sdl/) never include a port
#     (platform/sdl/desktop/, platform/web/), and the web port never the desktop one. generated/
#     holds the tables written from data/ that every layer may read: it includes nothing;
#     rooms/ is the protocol the players' phones speak, on the text rules of the core and the
#     players' names: it never includes app/, looks/, menu/, presentation/, cards/ or locale/,
#     and only its link (rooms/nats/) includes the NATS client;
#   - SDL, which sits in the system's include folders: only the backend (platform/sdl/,
#     platform/web/) and main.cpp include it;
#   - a file that asks which port it is built for (__EMSCRIPTEN__): only the page's own files
#     (platform/web/) may; everywhere else the difference goes behind a seam of the ports
#     (platform/sdl/port.h and the others docs/structure.md lists).
#
# The platform's code never names a concept of the game either: the roles of the board's pieces
# and the card kinds as strings, the game's types. The game registers what it needs (painters
# for its pieces, its scripts and scenes) instead. Comments may name them.
#
# Run with -DSRC=<the src folder>.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

# Each rule: the folder a file lies in (a regular expression on its path below src/) and the
# include paths it must not name.
set(rules
  "^(board|cards|locale|menu|presentation)/" "^(app|looks)/"
  "^cards/" "^(board|menu|locale|presentation|platform|app|looks|rooms)/"
  "^board/" "^menu/"
  "^looks/" "^(app|board|locale|menu|presentation)/"
  "^platform/" "^(board|cards|locale|menu|presentation|app|looks|rooms)/"
  "^platform/[^/]+$" "^platform/(sdl|web)/"
  "^platform/sdl/[^/]+$" "^platform/(sdl/desktop|web)/"
  "^platform/web/" "^platform/sdl/desktop/"
  "^generated/" "^(app|board|cards|locale|menu|presentation|platform|looks|rooms)/"
  "^rooms/" "^(app|looks|menu|presentation|cards|locale)/"
  "^rooms/[^/]+$" "^rooms/nats/"
)
# The folders below src/ an include may start with.
set(program_folders "^(app|board|cards|generated|locale|looks|menu|platform|presentation|rooms)/")

# What the platform's code must not say: a piece's role or a card kind as a string, or a type
# of the game.
set(game_strings "\"(square|token|dice|question|dare|luck|song)\"")
set(game_names "(^|[^A-Za-z0-9_])(RollRig|roll_rig|CardKind|SquareLook|BoardState)([^A-Za-z0-9_]|$)")

# Arrows that still run the wrong way, each "file|include", and shared files that still ask
# which port they are in, each "file|__EMSCRIPTEN__". The list may only shrink: an entry
# that no longer matches an include fails the test too.
set(known_exceptions
)
if(NO_EXCEPTIONS)  # a tree other than the program's
  set(known_exceptions)
endif()

list(LENGTH rules rule_words)
math(EXPR last_rule "${rule_words} - 1")
set(used_exceptions "")

file(GLOB_RECURSE sources ${SRC}/*.h ${SRC}/*.cpp ${SRC}/*.inl)
foreach(f ${sources})
  file(RELATIVE_PATH rel ${SRC} ${f})

  get_filename_component(own_folder ${f} DIRECTORY)

  if(NOT rel MATCHES "^platform/(sdl|web)/" AND NOT rel STREQUAL "app/main.cpp")
    file(STRINGS ${f} hits REGEX "#include[ \t]*[<\"](SDL|SDL2/)")
    if(hits)
      message(SEND_ERROR "${rel} includes SDL: ${hits}")
    endif()
  endif()
  # The NATS client stays in the rooms' link: the room's protocol is tested with no server.
  if(NOT rel MATCHES "^rooms/nats/")
    file(STRINGS ${f} hits REGEX "#include[ \t]*[<\"]nats/")
    if(hits)
      message(SEND_ERROR "${rel} includes the NATS client: ${hits}")
    endif()
  endif()

  if(NOT rel MATCHES "^platform/web/")
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*(if|elif).*__EMSCRIPTEN__")
    if(hits)
      if("${rel}|__EMSCRIPTEN__" IN_LIST known_exceptions)
        list(APPEND used_exceptions "${rel}|__EMSCRIPTEN__")
      else()
        message(SEND_ERROR "${rel} asks which port it is built for: put the difference behind "
          "a seam of the ports (platform/sdl/port.h)")
      endif()
    endif()
  endif()

  if(rel MATCHES "^platform/")
    file(STRINGS ${f} hits REGEX "${game_strings}|${game_names}")
    foreach(line ${hits})
      # The code of the line, without a comment at its end (a "//" after a blank or at its
      # start: one inside a string follows something else, as in "http://").
      string(REGEX REPLACE "(^|[ \t])//.*$" "" code "${line}")
      if(code MATCHES "${game_strings}" OR code MATCHES "${game_names}")
        string(STRIP "${code}" code)
        message(SEND_ERROR "${rel} names a concept of the game: ${code}")
      endif()
    endforeach()
  endif()

  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" target "${line}")
    if(target MATCHES "(^|/)\\.\\.(/|$)")
      message(SEND_ERROR "${rel} includes ${target}: name it from src/, not by \"..\"")
      continue()
    endif()
    if(line MATCHES "include[ \t]*\"" AND NOT target MATCHES "${program_folders}" AND EXISTS ${own_folder}/${target})
      message(SEND_ERROR "${rel} includes ${target} beside itself: name it from src/")
      continue()
    endif()
    foreach(at RANGE 0 ${last_rule} 2)
      math(EXPR forbidden_at "${at} + 1")
      list(GET rules ${at} folder)
      list(GET rules ${forbidden_at} forbidden)
      if(rel MATCHES "${folder}" AND target MATCHES "${forbidden}")
        if("${rel}|${target}" IN_LIST known_exceptions)
          list(APPEND used_exceptions "${rel}|${target}")
        else()
          message(SEND_ERROR "${rel} includes ${target}: that arrow runs the wrong way")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(e ${known_exceptions})
  if(NOT e IN_LIST used_exceptions)
    message(SEND_ERROR "the known exception ${e} is gone: take it off the list")
  endif()
endforeach()
