#pragma once
// Test helper: a run that dies at a chosen step of its file operations (file_steps.h), in a
// child process that ends there at once, as by SIGKILL: no destructor, no clean-up, only what
// the system does for a dead process (closing its files, releasing its locks).

#include <functional>

namespace testing_support {

// Runs `run` in a child that dies just before its step-th file step (counted from 1). True when
// it died there; false when the run ended (normally or by an exception) before reaching it.
bool RunAndDieAtStep(int step, const std::function<void()>& run);

}  // namespace testing_support
