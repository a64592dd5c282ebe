#pragma once
// Test helper: a shared library whose static initialiser allocates. Shared libraries are
// initialised before the program that loads them, so this block shows whether the
// program's memory manager was in place before any of the program's own initialisers.

// The block of sizeof(int) bytes allocated with new while the library was initialised;
// the caller deletes it.
int* TakeEarlyBlock();
