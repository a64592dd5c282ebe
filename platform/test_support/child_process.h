#pragma once
// Test helper: a function of this test program run as the whole work of a child process, for
// what only another process shows (locks between processes, a death at any moment). On POSIX
// the child is a fork; on Windows it is this program started again, whose main calls
// RunChildIfAsked before anything else.

#include <cstdint>
#include <string>

namespace testing_support {

// The child's work; its result is the child's exit status.
using TChildRun = int (*)(const std::string& argument);

class TChildProcess {
 public:
  // Starts run(argument) in a child process.
  TChildProcess(TChildRun run, const std::string& argument);
  // A child still running is killed.
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  // Waits for the child: the run's result, or -1 when the child was killed or crashed.
  int Wait();
  // Ends the child at once, as SIGKILL or TerminateProcess do.
  void Kill();

 private:
  std::intptr_t process_;  // the process id on POSIX, its handle on Windows
  bool waited_ = false;
  int status_ = -1;
};

// Ends this process at once with the status: no destructor, no clean-up (_exit, TerminateProcess).
[[noreturn]] void ExitAtOnce(int status);

// Windows only: in a child started by TChildProcess, does the run and ends the process with its
// result; otherwise returns at once.
void RunChildIfAsked();

// A function of this program as text that a child process can turn back into the function
// (its place in the program's image on Windows, where a child is a new start of the program).
std::string FunctionToken(void (*function)());
void (*FunctionOfToken(const std::string& token))();

}  // namespace testing_support
