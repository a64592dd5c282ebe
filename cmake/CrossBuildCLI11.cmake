# CLI11 for a cross build: the library is headers only, so the build machine's copy serves,
# seen through a folder that holds only its headers, so that no other header of the build
# machine's /usr/include reaches the target's compiler.
find_path(VARKEL_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VARKEL_CLI11_INCLUDE)
  message(FATAL_ERROR "CLI11's headers (Debian's libcli11-dev) are needed for the command-line tools")
endif()
set(cli11_view ${CMAKE_BINARY_DIR}/host-headers/cli11)
file(MAKE_DIRECTORY ${cli11_view})
file(CREATE_LINK ${VARKEL_CLI11_INCLUDE}/CLI ${cli11_view}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${cli11_view})
