# The engine links nothing but the C++ standard library. Two guards make the build
# fail when a window system or ICU sneaks in: the engine target may name no library,
# and a program that pulls in every object of the engine links against nothing else.
get_target_property(_engine_links pecharin_engine LINK_LIBRARIES)
get_target_property(_engine_interface_links pecharin_engine INTERFACE_LINK_LIBRARIES)
if(_engine_links OR _engine_interface_links)
  message(FATAL_ERROR "pecharin_engine must not link libraries: ${_engine_links} ${_engine_interface_links}")
endif()

file(WRITE ${CMAKE_BINARY_DIR}/engine_link_guard.cpp "int main() { return 0; }\n")
add_executable(engine_link_guard ${CMAKE_BINARY_DIR}/engine_link_guard.cpp)
target_link_libraries(engine_link_guard PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,pecharin_engine>")
target_link_options(engine_link_guard PRIVATE -Wl,--no-undefined)
