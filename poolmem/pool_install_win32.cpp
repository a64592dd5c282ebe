// Installs the program's pooled manager before any other code of the program can allocate,
// and finalises it after every static object is gone. Linked, as an object library, only
// into the program that runs on the pooled manager.
//
// First: the programs are linked statically (no DLL of ours, and no C++ library in a DLL), so
// the only initialisers that run before the executable's own are the system DLLs', which never
// call our operator new. Within the executable, the C run-time's start-up calls the functions
// listed in the sections .CRT$XIA to .CRT$XIZ (C initialisers) and .CRT$XCA to .CRT$XCZ, in the
// order of their names, and only then the C++ constructors of every object (GCC's .ctors list,
// run by __main, whatever their init_priority). This entry sits in .CRT$XCB, right after the
// run-time's own set-up of the program's arguments (.CRT$XCAA) and before everything else.
//
// Last: the finalisation is registered with atexit from here, before any static object is
// constructed (and so before the destructors' own registrations, and the one of the list of
// global destructors): exit runs them in reverse order, so the finalisation comes after all.

#include <cstdlib>

#include "poolmem/pool_entry_points.h"

namespace {

void StartPooledManager() {
  InstallManager();
  std::atexit(FinaliseManager);
}

}  // namespace

extern "C" [[gnu::section(".CRT$XCB"), gnu::used]] void (*const varkelStartPooledManager)() = StartPooledManager;
