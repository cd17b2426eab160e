# SPDX-License-Identifier: MIT
# Lays out SOURCE_DIR's files in DEST_DIR. The partner list and the knowledge files
# (*.dat) are copied only where DEST_DIR lacks them, never over them: what a partner
# has learnt there survives every rebuild. The program never writes the other files
# (help, pictures, sounds, icons), so they follow the sources.
#   cmake -DSOURCE_DIR=<data> -DDEST_DIR=<runnable folder> -P CopyMissingData.cmake
if(NOT SOURCE_DIR OR NOT DEST_DIR)
  message(FATAL_ERROR "CopyMissingData.cmake needs SOURCE_DIR and DEST_DIR")
endif()
file(GLOB_RECURSE bundled LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(name IN LISTS bundled)
  get_filename_component(folder "${DEST_DIR}/${name}" DIRECTORY)
  if(name MATCHES "\\.dat$")
    if(NOT EXISTS "${DEST_DIR}/${name}")
      file(MAKE_DIRECTORY "${folder}")
      file(COPY_FILE "${SOURCE_DIR}/${name}" "${DEST_DIR}/${name}")
      message(STATUS "Bundled ${name}")
    endif()
  else()
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE_DIR}/${name}" "${DEST_DIR}/${name}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
