#pragma once
// What the processor running the program can do beyond the instruction set that the build
// targets, for the few pixel loops that have a faster form on newer processors.

// True when the processor has AVX2 (only ever on x86-64 built with GCC or Clang).
bool CpuHasAvx2();
