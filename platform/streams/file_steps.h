#pragma once
// Test hooks of the safe file replacement. Every step that changes the disk (creating a file,
// giving it a name, renaming, removing, flushing a file or a folder) calls FileStep first, so
// that a test can stop the process at any step and show that a death at that moment loses
// nothing. Without a hook FileStep does nothing.

using TFileStepHook = void (*)(const char* step);

// Installs a hook (nullptr: none) and returns the one installed before.
TFileStepHook SetFileStepHook(TFileStepHook hook);
// Calls the hook. Returns the error number that a test has made this step fail with
// (SetFileStepFault), else 0; the steps that take a fault use it as the system's answer to the
// call that follows them instead of making the call.
unsigned long FileStep(const char* step);

// Makes a later call of the step named (the replacement's "replace", which moves the new file
// over its target) fail with error (errno on POSIX, GetLastError() on Windows), as the system
// would refuse it: the next one, or the one after `passing` more; 0 takes the fault back. For
// tests of what a refused call leaves behind.
void SetFileStepFault(const char* step, unsigned long error, int passing = 0);

// Where the system can create a file without a name, the replacement uses one; tests of the
// other way (file systems that cannot) turn that off here.
void SetUnnamedTempFilesAllowed(bool allowed);
bool UnnamedTempFilesAllowed();
