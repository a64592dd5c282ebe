#include "platform/streams/file_steps.h"

#include <cstring>

namespace {

TFileStepHook stepHook = nullptr;
const char* faultStep = nullptr;
unsigned long faultError = 0;
int faultPassing = 0;
bool unnamedAllowed = true;

}  // namespace

TFileStepHook SetFileStepHook(TFileStepHook hook) {
  const TFileStepHook previous = stepHook;
  stepHook = hook;
  return previous;
}

unsigned long FileStep(const char* step) {
  if (stepHook != nullptr) stepHook(step);
  if (faultStep == nullptr || std::strcmp(faultStep, step) != 0) return 0;
  if (faultPassing-- > 0) return 0;
  faultStep = nullptr;  // once
  return faultError;
}

void SetFileStepFault(const char* step, unsigned long error, int passing) {
  faultStep = error != 0 ? step : nullptr;
  faultError = error;
  faultPassing = passing;
}

void SetUnnamedTempFilesAllowed(bool allowed) { unnamedAllowed = allowed; }

bool UnnamedTempFilesAllowed() { return unnamedAllowed; }
