#pragma once
// The subcommands of tolvane-cli. Each lives in its own file and is listed once in
// commands.cpp. A command writes its report to out and raises an exception on failure.

#include <ostream>
#include <string>
#include <vector>

struct TCliCommand {
  const char* name;
  const char* arguments;  // usage after the name, e.g. "IN OUT"
  const char* summary;
  int (*run)(const std::vector<std::string>& args, std::ostream& out);
};

// A wrong command line: main prints the message with the usage and exits with 1.
class EUsageError : public std::exception {
 public:
  explicit EUsageError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

const std::vector<TCliCommand>& CliCommands();

int RunConvert(const std::vector<std::string>& args, std::ostream& out);
int RunInfo(const std::vector<std::string>& args, std::ostream& out);
int RunGrid(const std::vector<std::string>& args, std::ostream& out);
int RunSampleMaps(const std::vector<std::string>& args, std::ostream& out);
int RunPreview(const std::vector<std::string>& args, std::ostream& out);
