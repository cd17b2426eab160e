# SPDX-License-Identifier: MIT
# A partner file that the runnable folder already holds stays as it is there; a
# missing one is copied, also into a subfolder; the files the program never writes
# (help, pictures) follow the sources.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/data/namelist.dat" "bundled list")
file(WRITE "${WORK}/data/miki.dat" "bundled knowledge")
file(WRITE "${WORK}/data/help/page.html" "bundled help")
file(WRITE "${WORK}/data/help.html" "new help")
file(WRITE "${WORK}/app/miki.dat" "learnt knowledge")
file(WRITE "${WORK}/app/help.html" "old help")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/data -DDEST_DIR=${WORK}/app -P "${SCRIPT}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the copy failed: ${result}")
endif()

foreach(check "miki.dat=learnt knowledge" "namelist.dat=bundled list" "help/page.html=bundled help" "help.html=new help")
  string(REPLACE "=" ";" pair "${check}")
  list(GET pair 0 name)
  list(GET pair 1 expected)
  file(READ "${WORK}/app/${name}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name} holds '${actual}', expected '${expected}'")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
