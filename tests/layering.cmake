# Fails on an include that runs against the layers of the program:
#   app/  ->  the game folders (board/ cards/ locale/ menu/ presentation/)  ->  platform/ core
#   app/  ->  looks/ (how the game's pieces look in the window)  ->  platform/ and its sdl/
# cards/ is data and picking that the boards use: it never includes board/ or menu/. The game
# folders never include looks/, which is built on the window backend. The platform never
# includes the game, looks/ or app/, and only the window backend (platform/sdl/) and main.cpp
# include SDL. rooms/ is the protocol the players' phones speak, on the text rules of the core;
# only its link (rooms/nats/) includes the NATS client. generated/ holds the tables written from
# data/ that every layer may read: it includes nothing of the program.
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
  "^cards/" "^(board|menu)/"
  "^looks/" "^(app|board|locale|menu|presentation)/"
  "^platform/" "^(board|cards|locale|menu|presentation|app|looks|rooms)/"
  "^generated/" "^(app|board|cards|locale|menu|presentation|platform|looks|rooms)/"
  "^rooms/" "^(app|looks|menu|presentation|cards|locale)/"
)

# What the platform's code must not say: a piece's role or a card kind as a string, or a type
# of the game.
set(game_strings "\"(square|token|dice|question|dare|luck|song)\"")
set(game_names "(^|[^A-Za-z0-9_])(RollRig|roll_rig|CardKind|SquareLook|BoardState)([^A-Za-z0-9_]|$)")

# Arrows that still run the wrong way, each "file|include". The list may only shrink: an entry
# that no longer matches an include fails the test too.
set(known_exceptions
)

list(LENGTH rules rule_words)
math(EXPR last_rule "${rule_words} - 1")
set(used_exceptions "")

file(GLOB_RECURSE sources ${SRC}/*.h ${SRC}/*.cpp ${SRC}/*.inl)
foreach(f ${sources})
  file(RELATIVE_PATH rel ${SRC} ${f})

  if(NOT rel MATCHES "^platform/sdl/" AND NOT rel STREQUAL "app/main.cpp")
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

  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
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
