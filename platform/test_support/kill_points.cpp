#include "platform/test_support/kill_points.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/file_steps.h"

namespace testing_support {

namespace {

constexpr int kDiedAtStep = 77;
constexpr int kEndedByItself = 0;

int stepsToGo = 0;

void DieAtStep(const char*) {
  if (--stepsToGo == 0) ::_exit(kDiedAtStep);
}

}  // namespace

bool RunAndDieAtStep(int step, const std::function<void()>& run) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    stepsToGo = step;
    SetFileStepHook(DieAtStep);
    try {
      run();
    } catch (...) {
    }
    ::_exit(kEndedByItself);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
    throw std::runtime_error("the run's child process ended abnormally: " + std::to_string(status));
  return WEXITSTATUS(status) == kDiedAtStep;
}

}  // namespace testing_support
