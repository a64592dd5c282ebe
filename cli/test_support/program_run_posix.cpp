#include <fcntl.h>
#include <unistd.h>

#include "cli/test_support/child_process.h"
#include "cli/test_support/program_run.h"
#include "platform/test_support/temp_folder.h"

namespace cli_testing {

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  testing_support::TempFolder outputs;
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  const int out = ::open(outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  TProgramRun run;
  if (out < 0) return run;
  const pid_t pid = Start(args, out, outputs.File("err"));
  ::close(out);
  if (pid < 0) return run;
  const int status = ExitStatusOf(pid);
  run.exitCode = status >= 0 && status < 256 ? status : -1;
  const auto text = [&](const char* name) {
    const testing_support::Bytes bytes = testing_support::ReadBytes(outputs.File(name));
    return std::string(bytes.begin(), bytes.end());
  };
  run.out = text("out");
  run.err = text("err");
  return run;
}

}  // namespace cli_testing
