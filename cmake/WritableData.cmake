# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Fails when an engine library holds a writable data symbol of ours: a mutable
# global, or a static variable in a function. Constants live in read-only sections.
#   cmake -DNM=<nm> -DLIBRARIES=<a;b;c> -P WritableData.cmake
set(_writable "")
foreach(_library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} -C --format=sysv ${_library} OUTPUT_VARIABLE _symbols RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${_library}")
  endif()
  string(REPLACE "\n" ";" _lines "${_symbols}")
  foreach(_line IN LISTS _lines)
    # name|value|class|type|size|line|section
    if(_line MATCHES "^pecharin::" AND _line MATCHES "\\|[ ]*OBJECT[ ]*\\|"
       AND _line MATCHES "\\|[ ]*\\.(data|bss|tdata|tbss|data\\.rel)(\\.[A-Za-z0-9_.]*)?[ ]*$"
       AND NOT _line MATCHES "\\|[ ]*\\.data\\.rel\\.ro")
      string(REGEX REPLACE "\\|.*" "" _name "${_line}")
      list(APPEND _writable "${_library}: ${_name}")
    endif()
  endforeach()
endforeach()

if(_writable)
  list(JOIN _writable "\n  " _shown)
  message(FATAL_ERROR "Writable data in the engine:\n  ${_shown}")
endif()
