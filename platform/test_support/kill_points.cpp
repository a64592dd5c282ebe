#include "platform/test_support/kill_points.h"

#include <sstream>
#include <stdexcept>

#include "platform/streams/file_steps.h"
#include "platform/test_support/child_process.h"

namespace testing_support {

namespace {

constexpr int kDiedAtStep = 77;
constexpr int kEndedByItself = 0;

int stepsToGo = 0;

void DieAtStep(const char*) {
  if (--stepsToGo == 0) ExitAtOnce(kDiedAtStep);
}

// The child: "step\nrun\nfolder".
int RunUntilTheStep(const std::string& argument) {
  std::istringstream lines(argument);
  std::string step, run, folder;
  std::getline(lines, step);
  std::getline(lines, run);
  std::getline(lines, folder);
  stepsToGo = std::stoi(step);
  SetFileStepHook(DieAtStep);
  try {
    reinterpret_cast<TKilledRun>(FunctionOfToken(run))(folder);
  } catch (...) {
  }
  ExitAtOnce(kEndedByItself);
}

}  // namespace

bool RunAndDieAtStep(int step, TKilledRun run, const std::string& folder) {
  TChildProcess child(RunUntilTheStep,
                      std::to_string(step) + "\n" + FunctionToken(reinterpret_cast<void (*)()>(run)) + "\n" + folder);
  const int status = child.Wait();
  if (status != kDiedAtStep && status != kEndedByItself)
    throw std::runtime_error("the run's child process ended abnormally: " + std::to_string(status));
  return status == kDiedAtStep;
}

}  // namespace testing_support
