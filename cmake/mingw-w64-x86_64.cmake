# Cross-build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, so that
# std::thread and std::mutex exist). Every program is one self-contained .exe: the C and C++
# run-times and winpthreads are linked in statically, so no DLL needs to stand beside it.
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Where Wine is installed, the tests run under it (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARKEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARKEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARKEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VARKEL_MINGW_PREFIX}-windres)

# Only the MinGW tree is searched for headers and libraries, never the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${VARKEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Release at CMake's own -O3, as the Linux build (whose -O3 follows Debian's -O2): the grid job
# takes about a tenth less user time than at -O2 and writes the same bytes, and the build is
# free of warnings at -O3 too.

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VARKEL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(VARKEL_WINE64 NAMES wine64 wine)
  if(VARKEL_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VARKEL_WINE64})
  endif()
endif()
