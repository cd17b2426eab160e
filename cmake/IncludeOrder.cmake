# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Fails when a file of one folder includes a header of a folder above it. From the
# bottom: text <- knowledge <- conversation <- program <- ui and term <- app; ui and
# term are side by side and include neither each other. The build cannot catch this
# itself, since every target shares the project root as its include root.
#   cmake -DROOT=<folder holding the layers> -P IncludeOrder.cmake
set(_layers text knowledge conversation program ui term app)
set(_rank_text 0)
set(_rank_knowledge 1)
set(_rank_conversation 2)
set(_rank_program 3)
set(_rank_ui 4)
set(_rank_term 4)
set(_rank_app 5)
set(_not_code tests bench fuzz tools)

set(_violations "")
foreach(_layer IN LISTS _layers)
  file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/${_layer}/*.h ${ROOT}/${_layer}/*.cpp)
  foreach(_file IN LISTS _files)
    file(STRINGS ${ROOT}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*" "\\1" _included "${_line}")
      if(_included IN_LIST _not_code)
        list(APPEND _violations "${_file}: ${_line}")
      elseif(_included IN_LIST _layers AND NOT _included STREQUAL _layer)
        if(NOT _rank_${_included} LESS _rank_${_layer})
          list(APPEND _violations "${_file}: ${_line}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations)
  list(JOIN _violations "\n  " _shown)
  message(FATAL_ERROR "Includes from a folder above:\n  ${_shown}")
endif()
