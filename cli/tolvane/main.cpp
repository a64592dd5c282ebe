// tolvane-cli: headless tools of the grid overlay program. Exit status 0 on success,
// 1 with a message on standard error for any failure.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/tolvane/commands.h"
#include "version.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: tolvane-cli COMMAND [ARGUMENTS]\n"
         "       tolvane-cli --help | --version\n\nCommands:\n";
  for (const TCliCommand& command : CliCommands())
    out << "  " << command.name << " " << command.arguments << "\n      " << command.summary << "\n";
}

const TCliCommand* FindCommand(const std::string& name) {
  for (const TCliCommand& command : CliCommands())
    if (name == command.name) return &command;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage(std::cerr);
    return 1;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage(std::cout);
    return 0;
  }
  if (args[0] == "--version") {
    std::cout << "tolvane-cli " << VARKEL_VERSION << "\n";
    return 0;
  }
  const TCliCommand* command = FindCommand(args[0]);
  if (command == nullptr) {
    std::cerr << "tolvane-cli: unknown command '" << args[0] << "'\n";
    PrintUsage(std::cerr);
    return 1;
  }
  if (args.size() > 1 && (args[1] == "--help" || args[1] == "-h")) {
    std::cout << "Usage: tolvane-cli " << command->name << " " << command->arguments << "\n  " << command->summary
              << "\n";
    return 0;
  }
  try {
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout);
  } catch (const EUsageError& e) {
    std::cerr << "tolvane-cli: " << e.what() << "\nUsage: tolvane-cli " << command->name << " " << command->arguments
              << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "tolvane-cli: " << command->name << ": out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "tolvane-cli: " << command->name << ": " << e.what() << "\n";
  }
  return 1;
}
