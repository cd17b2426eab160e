# SPDX-License-Identifier: MIT
# Copies each file of SOURCE_DIR to DEST_DIR where DEST_DIR lacks it, and never
# overwrites: what a partner has learnt there survives every rebuild.
#   cmake -DSOURCE_DIR=<data> -DDEST_DIR=<runnable folder> -P CopyMissingData.cmake
if(NOT SOURCE_DIR OR NOT DEST_DIR)
  message(FATAL_ERROR "CopyMissingData.cmake needs SOURCE_DIR and DEST_DIR")
endif()
file(GLOB_RECURSE bundled LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(name IN LISTS bundled)
  if(NOT EXISTS "${DEST_DIR}/${name}")
    get_filename_component(folder "${DEST_DIR}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE_DIR}/${name}" "${DEST_DIR}/${name}")
    message(STATUS "Bundled ${name}")
  endif()
endforeach()
