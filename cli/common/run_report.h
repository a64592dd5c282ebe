#pragma once
// What a run did, printed when it ends: one line per file it wrote, backed up, repaired or
// restored (a failed or stopped run tells what it did before it ended), then how many maps it
// made and the time it took. A dry run prints the same kind of lines for what it would do.

#include <ostream>
#include <string>
#include <vector>

#include "cli/common/console.h"

class TRunReport {
 public:
  explicit TRunReport(TConsole& console) : console_(console), start_(console.now()) {}

  // verb: "written", "backed up", "repaired", ...; text: the file and what else to say of it.
  void Add(const std::string& verb, const std::string& text);
  bool Empty() const { return lines_.empty(); }

  // The lines, then the closing words ("2 maps made") with the time taken: " in 1.4 s".
  void Print(std::ostream& out, const std::string& closing) const;

 private:
  TConsole& console_;
  TConsole::TClock::time_point start_;
  std::vector<std::string> lines_;
};

// "1 map", "3 maps".
std::string CountOf(int count, const std::string& noun);

// "<verb padded to the widest verb> <text>": the lines of a report or a dry run.
std::string ReportLine(const std::string& verb, const std::string& text);
