#pragma once
// Test helper: a run that dies at a chosen step of its file operations (file_steps.h), in a
// child process that ends there at once, as by SIGKILL: no destructor, no clean-up, only what
// the system does for a dead process (closing its files, releasing its locks).
//
// The run is a plain function of a folder, so that a child can run it also where a process
// cannot be forked (child_process.h).

#include <string>

namespace testing_support {

using TKilledRun = void (*)(const std::string& folder);

// Runs run(folder) in a child that dies just before its step-th file step (counted from 1).
// True when it died there; false when the run ended (normally or by an exception) before
// reaching it.
bool RunAndDieAtStep(int step, TKilledRun run, const std::string& folder);

}  // namespace testing_support
