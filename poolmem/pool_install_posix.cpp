// Installs the program's pooled manager before any other code of the program can
// allocate, and finalises it after every static object is gone. Linked, as an object
// library, only into the program that runs on the pooled manager.
//
// First: functions in the executable's .preinit_array run before the initialisers of
// every shared library (the C++ library's, Qt's) and of the program itself; before them
// only the dynamic loader and the C library's own start-up run, and those never call
// operator new. (A constructor with init_priority(101) would not do: shared libraries'
// constructors run before any of the executable's, whatever its priority.) The hook and
// the manager are constant-initialised, so nothing else needs to be ready.
//
// Last: the finalisation is registered with atexit from here, before any static object
// is constructed and before the C library's start-up registers the dynamic loader's
// finaliser (which runs the fini arrays). exit runs these handlers and the destructors of
// static objects, of the program and of its libraries alike, in reverse order of
// registration, so the finalisation runs after all of them. Should a block still be freed
// later, it reaches its owner: the manager lives on while blocks are outstanding, and
// once it is gone every block is an OS block.

#include <cstdlib>

#include "poolmem/pool_entry_points.h"

namespace {

void StartPooledManager(int, char**, char**) {
  InstallManager();
  std::atexit(FinaliseManager);
}

[[gnu::section(".preinit_array"), gnu::used]] void (*StartPooledManagerEntry)(int, char**, char**) = StartPooledManager;

}  // namespace
