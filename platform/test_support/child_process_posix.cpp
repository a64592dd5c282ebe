// Child processes on POSIX: a fork, which runs the function and leaves with _exit.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/test_support/child_process.h"

namespace testing_support {

TChildProcess::TChildProcess(TChildRun run, const std::string& argument) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int status = 1;
    try {
      status = run(argument);
    } catch (...) {
    }
    ::_exit(status);
  }
  process_ = child;
}

TChildProcess::~TChildProcess() {
  if (waited_) return;
  Kill();
  Wait();
}

int TChildProcess::Wait() {
  if (waited_) return status_;
  int status = 0;
  if (::waitpid(static_cast<pid_t>(process_), &status, 0) == static_cast<pid_t>(process_) && WIFEXITED(status))
    status_ = WEXITSTATUS(status);
  waited_ = true;
  return status_;
}

void TChildProcess::Kill() {
  if (!waited_) ::kill(static_cast<pid_t>(process_), SIGKILL);
}

void ExitAtOnce(int status) { ::_exit(status); }

void RunChildIfAsked() {}

// A fork shares the program's addresses.
std::string FunctionToken(void (*function)()) { return std::to_string(reinterpret_cast<std::uintptr_t>(function)); }

void (*FunctionOfToken(const std::string& token))() {
  return reinterpret_cast<void (*)()>(static_cast<std::uintptr_t>(std::stoull(token)));
}

}  // namespace testing_support
