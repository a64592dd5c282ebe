# varkel_windows_gui_program(TARGET NAME DESCRIPTION text ICON picture.svg)
# A GUI program on Windows: no console, wWinMain as its entry, and its resources: the manifest
# (common controls 6 for visual styles, per-monitor DPI awareness), the version resource,
# whose legal entry holds the maker's notice of the about box and whose company entry the
# maker's name in it, and the program's icon, made from the picture of its Linux menu entry.
file(STRINGS ${CMAKE_SOURCE_DIR}/gridtool/ui/window_texts.h VARKEL_MAKER_NOTICE_LINE
     REGEX "kMakerNotice = \"" ENCODING UTF-8)
string(REGEX REPLACE ".*kMakerNotice = \"([^\"]*)\".*" "\\1" VARKEL_MAKER_NOTICE "${VARKEL_MAKER_NOTICE_LINE}")
if(NOT VARKEL_MAKER_NOTICE MATCHES "^© [0-9]+ (.+)$")
  message(FATAL_ERROR "The maker's notice \"${VARKEL_MAKER_NOTICE}\" is not \"© YEAR NAME\"")
endif()
set(VARKEL_COMPANY_NAME "${CMAKE_MATCH_1}")

# The icon file of a program, drawn from an SVG picture at build time in the sizes Windows asks
# for: 16 to 64 pixels (the small and big icons at 100 % to 200 %, Explorer's lists) as bitmaps,
# 256 as PNG (Explorer's large views). Debian's librsvg2-bin draws, icoutils packs.
find_program(VARKEL_RSVG_CONVERT rsvg-convert)
find_program(VARKEL_ICOTOOL icotool)
set(VARKEL_ICON_SIZES 16 20 24 32 40 48 64)
function(varkel_windows_icon TARGET PICTURE ICON_FILE)
  if(NOT VARKEL_RSVG_CONVERT OR NOT VARKEL_ICOTOOL)
    message(FATAL_ERROR "The program icons need rsvg-convert and icotool: install librsvg2-bin and icoutils "
                        "(scripts/windows does)")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_icon)
  set(images "")
  set(commands "")
  foreach(size IN LISTS VARKEL_ICON_SIZES ITEMS 256)
    list(APPEND images ${folder}/${size}.png)
    list(APPEND commands COMMAND ${VARKEL_RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/${size}.png ${PICTURE})
  endforeach()
  list(TRANSFORM VARKEL_ICON_SIZES PREPEND ${folder}/ OUTPUT_VARIABLE small_images)
  list(TRANSFORM small_images APPEND .png)
  add_custom_command(OUTPUT ${ICON_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    COMMAND ${VARKEL_ICOTOOL} -c -o ${ICON_FILE} ${small_images} --raw=${folder}/256.png
    DEPENDS ${PICTURE}
    COMMENT "Drawing the icon of ${TARGET}"
    VERBATIM)
endfunction()

# The manifest, version resource and (ICON: the picture) icon of a program.
function(varkel_windows_resources TARGET DESCRIPTION MANIFEST)
  cmake_parse_arguments(R "" "ICON" "" ${ARGN})
  set(VARKEL_ICON_RESOURCE "")
  set(icon "")
  if(R_ICON)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}.ico)
    varkel_windows_icon(${TARGET} ${R_ICON} ${icon})
    target_sources(${TARGET} PRIVATE ${icon})
    # Icon group 1, the program file's first: what Explorer shows, and what the windows load.
    set(VARKEL_ICON_RESOURCE "1 ICON \"${icon}\"")
  endif()
  set(VARKEL_MANIFEST ${MANIFEST})
  set(VARKEL_RESOURCE_NAME ${TARGET})
  set(VARKEL_RESOURCE_DESCRIPTION "${DESCRIPTION}")
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/platform/win32/program_resources.rc.in ${resources} @ONLY)
  target_sources(${TARGET} PRIVATE ${resources})
  set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS ${VARKEL_MANIFEST} ${icon})
  # What is shipped holds neither symbols nor the debug data of the static run-times (a Release
  # build: the zip's programs, which the tests start too); the other builds keep them.
  target_link_options(${TARGET} PRIVATE $<$<CONFIG:Release>:-s>)
  # The linker's map names every archive member linked in: scripts/windows checks that the
  # zip's LICENSE.txt names each run-time library that gives the program code.
  target_link_options(${TARGET} PRIVATE -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/${TARGET}.map)
endfunction()

function(varkel_windows_gui_program)
  cmake_parse_arguments(P "" "TARGET;DESCRIPTION;ICON" "" ${ARGN})
  varkel_windows_resources(${P_TARGET} "${P_DESCRIPTION}" ${CMAKE_SOURCE_DIR}/platform/win32/program.manifest
    ICON ${CMAKE_CURRENT_SOURCE_DIR}/${P_ICON})
  set_target_properties(${P_TARGET} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${P_TARGET} PRIVATE -municode)
endfunction()

# varkel_windows_console_program(TARGET NAME DESCRIPTION text)
# A command-line program on Windows: its manifest (long paths) and version resource, no icon.
function(varkel_windows_console_program)
  cmake_parse_arguments(P "" "TARGET;DESCRIPTION" "" ${ARGN})
  varkel_windows_resources(${P_TARGET} "${P_DESCRIPTION}"
    ${CMAKE_SOURCE_DIR}/platform/win32/console_program.manifest)
endfunction()
