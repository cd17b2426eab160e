# SPDX-License-Identifier: MIT
# The engine links nothing but the C++ standard library. Two guards make the build
# fail when a window system or ICU sneaks in: each engine library may name only the
# engine library below it, and a program that pulls in every object of the engine
# links against nothing else.
set(_engine_allowed_pecharin_text pecharin_common)
set(_engine_allowed_pecharin_knowledge pecharin_text)
set(_engine_allowed_pecharin_conversation pecharin_knowledge)
foreach(_engine_target pecharin_text pecharin_knowledge pecharin_conversation)
  get_target_property(_engine_links ${_engine_target} LINK_LIBRARIES)
  get_target_property(_engine_interface_links ${_engine_target} INTERFACE_LINK_LIBRARIES)
  foreach(_engine_link IN LISTS _engine_links _engine_interface_links)
    if(_engine_link AND NOT _engine_link STREQUAL _engine_allowed_${_engine_target})
      message(FATAL_ERROR "${_engine_target} must link only ${_engine_allowed_${_engine_target}}, not ${_engine_link}")
    endif()
  endforeach()
endforeach()

file(WRITE ${CMAKE_BINARY_DIR}/engine_link_guard.cpp "int main() { return 0; }\n")
# Every object of the engine, and no library at all.
add_executable(engine_link_guard ${CMAKE_BINARY_DIR}/engine_link_guard.cpp
  $<TARGET_OBJECTS:pecharin_text> $<TARGET_OBJECTS:pecharin_knowledge> $<TARGET_OBJECTS:pecharin_conversation>)
target_link_options(engine_link_guard PRIVATE -Wl,--no-undefined)
