#pragma once
// Test hooks of the safe file replacement. Every step that changes the disk (creating a file,
// giving it a name, renaming, removing, flushing a file or a folder) calls FileStep first, so
// that a test can stop the process at any step and show that a death at that moment loses
// nothing. Without a hook FileStep does nothing.

using TFileStepHook = void (*)(const char* step);

// Installs a hook (nullptr: none) and returns the one installed before.
TFileStepHook SetFileStepHook(TFileStepHook hook);
void FileStep(const char* step);

// Where the system can create a file without a name, the replacement uses one; tests of the
// other way (file systems that cannot) turn that off here.
void SetUnnamedTempFilesAllowed(bool allowed);
bool UnnamedTempFilesAllowed();
