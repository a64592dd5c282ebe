# What the programs are installed with (manual pages, licence, changelogs) and the Debian
# package that `cpack -G DEB` makes from the install rules.

set(VARKEL_MAINTAINER "Varkel map tools developers <varkel@example.org>"
    CACHE STRING "Maintainer named in the package")

# The release date of this version, from its section "## [VERSION] - YYYY-MM-DD" in
# CHANGELOG.md, which every version must have.
file(READ ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog_text)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT changelog_text MATCHES "\n## \\[${version_pattern}\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])")
  message(FATAL_ERROR "CHANGELOG.md has no section \"## [${PROJECT_VERSION}] - YYYY-MM-DD\"")
endif()
set(year ${CMAKE_MATCH_1})
set(month ${CMAKE_MATCH_2})
set(day ${CMAKE_MATCH_3})
# Day of the week (Sakamoto's method) for the Debian changelog's RFC 2822 date.
math(EXPR month_index "${month} - 1")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET month_offsets ${month_index} month_offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${month_offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${month_index} month_name)
set(VARKEL_RELEASE_DATE_RFC2822 "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARKEL_MAINTAINER}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)

# The package's copyright file, in Debian's machine-readable format: every work compiled into the
# programs. The project's own notice and licence come from LICENSE, so that the two never differ.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines ENCODING UTF-8)
list(FILTER license_lines INCLUDE REGEX "^Copyright \\(c\\) ")
if(NOT license_lines)
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
list(GET license_lines 0 copyright_line)
string(REGEX REPLACE "^Copyright \\(c\\) " "" VARKEL_COPYRIGHT_HOLDER "${copyright_line}")
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(FIND "${license_text}" "Permission is hereby granted" license_start)
if(license_start LESS 0)
  message(FATAL_ERROR "LICENSE does not hold the MIT licence's text")
endif()
string(SUBSTRING "${license_text}" ${license_start} -1 license_text)
string(STRIP "${license_text}" license_text)
# A licence text in that format: every line indented by one space, an empty line as " .".
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
set(VARKEL_LICENSE_TEXT " ${license_text}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
# The Windows zip's LICENSE.txt: the same paragraphs, and those of the MinGW-w64 run-time parts
# that are linked statically into each .exe (scripts/windows checks that no other part is).
if(WIN32)
  file(READ ${CMAKE_BINARY_DIR}/doc/copyright VARKEL_COPYRIGHT)
  string(STRIP "${VARKEL_COPYRIGHT}" VARKEL_COPYRIGHT)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows-license.txt.in ${CMAKE_BINARY_DIR}/doc/LICENSE.txt @ONLY)
endif()

# Manual pages and changelogs go compressed, as Debian's policy wants them (gzip -9n: no name, no
# time stamp, so the files are the same at every build); plain where gzip is missing.
set(manual_pages tolvane-cli.1 brevik-cli.1)
if(VARKEL_BUILD_GUI)
  list(APPEND manual_pages tolvane.1 brevik.1)
endif()
set(compressed_docs)
find_program(GZIP_PROGRAM gzip)
foreach(page ${manual_pages})
  list(APPEND compressed_docs ${CMAKE_SOURCE_DIR}/man/${page})
endforeach()
list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/doc/changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set(installed_docs)
foreach(source ${compressed_docs})
  get_filename_component(name ${source} NAME)
  if(GZIP_PROGRAM)
    set(output ${CMAKE_BINARY_DIR}/doc/${name}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
      DEPENDS ${source} VERBATIM)
  else()
    set(output ${source})
  endif()
  list(APPEND installed_docs ${output})
endforeach()
add_custom_target(varkel_docs ALL DEPENDS ${installed_docs})

foreach(file ${installed_docs})
  if(file MATCHES "\\.1(\\.gz)?$")
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: one .deb with everything installed above.
set(CPACK_PACKAGE_NAME varkel)
set(CPACK_PACKAGE_VENDOR "Varkel map tools developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "UOAM map tools: grid overlay and half-scale map repair")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION "Two desktop programs for the 8-bit, 256-colour BMP map files that the
UOAM map tool keeps in a folder. tolvane lightens a grid into the chosen
maps and writes them as another map type; brevik rebuilds the half-scale
Felucca & Trammel maps from the full-scale ones. tolvane-cli and
brevik-cli do the same from a terminal.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the binaries (dpkg-shlibdeps); the windows' Japanese texts need a font, and
# Qt's own texts in them (the folder picker's, the message boxes' buttons) Qt's Japanese catalogue.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
