#include "platform/streams/file_steps.h"

namespace {

TFileStepHook stepHook = nullptr;
bool unnamedAllowed = true;

}  // namespace

TFileStepHook SetFileStepHook(TFileStepHook hook) {
  const TFileStepHook previous = stepHook;
  stepHook = hook;
  return previous;
}

void FileStep(const char* step) {
  if (stepHook != nullptr) stepHook(step);
}

void SetUnnamedTempFilesAllowed(bool allowed) { unnamedAllowed = allowed; }

bool UnnamedTempFilesAllowed() { return unnamedAllowed; }
