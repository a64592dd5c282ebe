#pragma once
// Test helper: a static initialiser that allocates, as early as one can run: in a shared
// library on Linux, which is initialised before the program that loads it; with the highest
// init_priority in the program itself on Windows. Its block shows whether the program's memory
// manager was in place before any of the program's own initialisers.

// The block of sizeof(int) bytes allocated with new while the initialiser ran; the caller
// deletes it.
int* TakeEarlyBlock();
