# varkel_windows_gui_program(TARGET NAME DESCRIPTION text)
# A GUI program on Windows: no console, wWinMain as its entry, and its resources: the manifest
# (common controls 6 for visual styles, per-monitor DPI awareness) and the version resource,
# whose company and legal entries hold the maker's notice of the about box.
file(STRINGS ${CMAKE_SOURCE_DIR}/gridtool/ui/window_texts.h VARKEL_MAKER_NOTICE_LINE
     REGEX "MakerNotice = \"" ENCODING UTF-8)
string(REGEX REPLACE ".*MakerNotice = \"([^\"]*)\".*" "\\1" VARKEL_MAKER_NOTICE "${VARKEL_MAKER_NOTICE_LINE}")

# The manifest and version resource of a program (both kinds).
function(varkel_windows_resources TARGET DESCRIPTION MANIFEST)
  set(VARKEL_MANIFEST ${MANIFEST})
  set(VARKEL_RESOURCE_NAME ${TARGET})
  set(VARKEL_RESOURCE_DESCRIPTION "${DESCRIPTION}")
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/platform/win32/program_resources.rc.in ${resources} @ONLY)
  target_sources(${TARGET} PRIVATE ${resources})
  set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS ${VARKEL_MANIFEST})
endfunction()

function(varkel_windows_gui_program)
  cmake_parse_arguments(P "" "TARGET;DESCRIPTION" "" ${ARGN})
  varkel_windows_resources(${P_TARGET} "${P_DESCRIPTION}" ${CMAKE_SOURCE_DIR}/platform/win32/program.manifest)
  set_target_properties(${P_TARGET} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${P_TARGET} PRIVATE -municode)
endfunction()

# varkel_windows_console_program(TARGET NAME DESCRIPTION text)
# A command-line program on Windows: its manifest (long paths) and version resource.
function(varkel_windows_console_program)
  cmake_parse_arguments(P "" "TARGET;DESCRIPTION" "" ${ARGN})
  varkel_windows_resources(${P_TARGET} "${P_DESCRIPTION}"
    ${CMAKE_SOURCE_DIR}/platform/win32/console_program.manifest)
endfunction()
