#pragma once
// Test helpers: the command-line programs started as real processes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace cli_testing {

// Starts a program (args[0], a path) with its standard output on outFd, its standard error
// written to errFile and no input. Returns its process id, or -1.
pid_t Start(const std::vector<std::string>& args, int outFd, const std::string& errFile);
// Waits for the process: its exit status, or 1000 + the signal that killed it.
int ExitStatusOf(pid_t pid);

}  // namespace cli_testing
