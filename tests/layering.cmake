# Fails on an include that runs against the layers of the program:
#   app/  ->  the game folders (board/ cards/ locale/ menu/ presentation/)  ->  platform/ core
# cards/ is data and picking that the boards use: it never includes board/ or menu/. The
# platform never includes the game or app/, and only the window backend (platform/sdl/) and
# main.cpp include SDL. generated/ holds the tables written from data/ that every layer may read:
# it includes nothing of the program.
#
# Run with -DSRC=<the src folder>.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

# Each rule: the folder a file lies in (a regular expression on its path below src/) and the
# include paths it must not name.
set(rules
  "^(board|cards|locale|menu|presentation)/" "^app/"
  "^cards/" "^(board|menu)/"
  "^platform/" "^(board|cards|locale|menu|presentation|app)/"
  "^generated/" "^(app|board|cards|locale|menu|presentation|platform)/"
)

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
