# Runs the layering check on the small wrong tree in tests/layering_fixture and fails unless it
# names each fault of that tree, and only those (the lines that are no fault say so in the
# files). Run with -DCHECK=<layering.cmake> -DFIXTURE=<the tree>.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURE} -DNO_EXCEPTIONS=ON -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}")  # CMake wraps long messages

set(faults
  "platform/a.cpp names a concept of the game: if (look.role == \"token\") f()"
  "platform/a.cpp names a concept of the game: RollRig rig"
  "platform/a.cpp includes board/dice.h: that arrow runs the wrong way"
  "platform/core.cpp includes platform/sdl/colour.h: that arrow runs the wrong way"
  "platform/core.cpp includes sdl/colour.h beside itself: name it from src/"
  "board/turns.cpp includes menu/main_menu.h: that arrow runs the wrong way"
  "board/turns.cpp includes ../menu/main_menu.h: name it from src/, not by \"..\""
  "cards/card_kinds.cpp includes presentation/hints.h: that arrow runs the wrong way"
  "platform/sdl/window.cpp asks which port it is built for")
list(LENGTH faults expected)
foreach(fault ${faults})
  string(FIND "${said}" "${fault}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the layering check did not say: ${fault}")
  endif()
endforeach()
# The <...> include of the menu is the same wrong arrow as the quoted one: named twice.
string(REGEX MATCHALL "board/turns.cpp includes menu/main_menu.h: that arrow" twice "${said}")
list(LENGTH twice menu_includes)
if(NOT menu_includes EQUAL 2)
  message(SEND_ERROR "the <...> include of the menu was not named as a wrong arrow")
endif()
string(REGEX MATCHALL "CMake Error" errors "${said}")
list(LENGTH errors found)
math(EXPR expected "${expected} + 1")
if(rc EQUAL 0 OR NOT found EQUAL expected)
  message(SEND_ERROR "the layering check said ${found} faults (exit ${rc}), the tree has "
    "${expected}:\n${out}")
endif()
