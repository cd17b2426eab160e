# SPDX-License-Identifier: MIT
# `cpack -G DEB` in the build folder: one Debian package with both programs, the data,
# the menu entry, the icons, the AppStream metainfo, the manual pages and the
# documents Debian asks for. tools/package builds it and runs lintian on it.

include(GNUInstallDirs)
set(pecharin_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(pecharin_generated_docs ${PROJECT_BINARY_DIR}/packaging)

# Manual pages carry the build's version; Debian wants them and the changelog
# compressed with gzip -9n (no name or time stamp, so every build gives the same bytes).
find_program(PECHARIN_GZIP gzip REQUIRED)
set(pecharin_compressed_docs)
function(pecharin_gzip_doc source name)
  set(plain ${pecharin_generated_docs}/${name})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${PECHARIN_GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
  set(pecharin_compressed_docs ${pecharin_compressed_docs} ${plain}.gz PARENT_SCOPE)
endfunction()
foreach(page pecharin pecharin-term)
  foreach(language en ja)
    set(page_source ${PROJECT_SOURCE_DIR}/docs/man/${page}.6.in)
    set(page_dir ${CMAKE_INSTALL_MANDIR}/man6)
    if(language STREQUAL ja)
      set(page_source ${PROJECT_SOURCE_DIR}/docs/man/ja/${page}.6.in)
      set(page_dir ${CMAKE_INSTALL_MANDIR}/ja/man6)
    endif()
    configure_file(${page_source} ${pecharin_generated_docs}/man/${language}/${page}.6 @ONLY)
    pecharin_gzip_doc(${pecharin_generated_docs}/man/${language}/${page}.6 ${language}/${page}.6)
    install(FILES ${pecharin_generated_docs}/${language}/${page}.6.gz DESTINATION ${page_dir})
  endforeach()
endforeach()
pecharin_gzip_doc(${pecharin_packaging_dir}/changelog changelog)
add_custom_target(pecharin_compressed_docs ALL DEPENDS ${pecharin_compressed_docs})

set(pecharin_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pecharin)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${pecharin_doc_dir})
# The pictures the README shows, where its links look for them.
file(STRINGS ${PROJECT_SOURCE_DIR}/README.md pecharin_readme_pictures REGEX "\\]\\(docs/[^)]+\\.png\\)")
string(REGEX MATCHALL "docs/[^)]+\\.png" pecharin_readme_pictures "${pecharin_readme_pictures}")
list(REMOVE_DUPLICATES pecharin_readme_pictures)
list(TRANSFORM pecharin_readme_pictures PREPEND ${PROJECT_SOURCE_DIR}/)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES ${pecharin_readme_pictures} DESTINATION ${pecharin_doc_dir}/docs)
# What only a Debian package has: its copyright file, its changelog and lintian's
# overrides, left out of a plain `cmake --install`.
install(FILES ${pecharin_packaging_dir}/copyright ${pecharin_generated_docs}/changelog.gz
  DESTINATION ${pecharin_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${pecharin_packaging_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME pecharin COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME pecharin)
set(CPACK_PACKAGE_VENDOR "The Pecharin developers")
set(CPACK_PACKAGE_CONTACT "The Pecharin developers <pecharin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conversation partner for Japanese text")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${pecharin_packaging_dir}/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package holding the default files and the Debian-only ones; an install() with a
# component of its own must be named here too, or the package leaves it out.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game by Debian's sections, as its manual pages are in section 6; the section wants
# the programs in /usr/games, where tools/package installs them (CMAKE_INSTALL_BINDIR).
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins, the program its Japanese font and Qt's own
# Japanese texts, only at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont, qt6-qpa-plugins, qt6-translations-l10n, libmecab2, mecab-ipadic-utf8")
include(CPack)
