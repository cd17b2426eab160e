# SPDX-License-Identifier: MIT
find_package(GTest REQUIRED)
include(GoogleTest)

# pecharin_add_test(NAME SOURCES a.cpp b.cpp [LIBRARIES ...] [ENVIRONMENT VAR=value ...])
function(pecharin_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} pecharin_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
