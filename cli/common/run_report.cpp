#include "cli/common/run_report.h"

#include <cstdio>

namespace {

constexpr std::size_t kVerbColumn = 15;  // "would back up" and a space

}  // namespace

std::string ReportLine(const std::string& verb, const std::string& text) {
  return verb + std::string(verb.size() < kVerbColumn ? kVerbColumn - verb.size() : 1, ' ') + text;
}

void TRunReport::Add(const std::string& verb, const std::string& text) { lines_.push_back(ReportLine(verb, text)); }

std::string CountOf(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void TRunReport::Print(std::ostream& out, const std::string& closing) const {
  for (const std::string& line : lines_) out << line << '\n';
  const double seconds = std::chrono::duration<double>(console_.now() - start_).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  out << closing << " in " << time << " s\n" << std::flush;
}
