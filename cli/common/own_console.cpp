#include "cli/common/own_console.h"

#include <algorithm>
#include <cctype>

bool AskToGoOn(TConsole& console, const std::string& program, const std::string& folder,
               const std::vector<std::string>& plan) {
  std::ostream& out = console.out;
  out << program << " was started in a window of its own, not from a terminal.\nIn the folder \"" << folder
      << "\" it is about to\n";
  for (const std::string& step : plan) out << "  " << step << '\n';
  out << "Go on? Enter or y goes on; anything else changes nothing: " << std::flush;
  const std::optional<std::string> answer = console.readLine ? console.readLine() : std::nullopt;
  std::string word = answer.value_or("n");
  word.erase(std::remove_if(word.begin(), word.end(), [](unsigned char c) { return std::isspace(c); }), word.end());
  if (answer && (word.empty() || word == "y" || word == "Y")) return true;
  if (!answer) out << '\n';
  out << "Nothing was changed.\n" << std::flush;
  return false;
}

void WaitBeforeClosing(TConsole& console) {
  console.out << "\nPress a key to close this window." << std::flush;
  if (console.waitForKey) console.waitForKey();
  console.out << '\n' << std::flush;
}

int PrintOutcomeInOwnConsole(const TCommandLineOutcome& outcome, const std::string& program, bool nothingGiven,
                             const std::string& help, TConsole& console) {
  if (outcome.kind == TCommandLineOutcome::TKind::UsageError) {
    if (!nothingGiven) console.err << program << ": " << outcome.text << "\n\n" << std::flush;
    console.out << help << std::flush;
  } else {
    console.out << outcome.text << std::flush;
  }
  WaitBeforeClosing(console);
  return outcome.exitStatus;
}
