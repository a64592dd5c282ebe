#pragma once
// Progress of one map type as a single line on a terminal, rewritten in place whenever
// the percentage changes: "<label>: <percent>%".

#include <ostream>
#include <string>

#include "halfmap/progress.h"

class TTerminalProgress : public TProgressSink {
 public:
  TTerminalProgress(std::ostream& out, std::string label) : out_(out), label_(std::move(label)) {}

  void SetRange(int minimum, int maximum) override;
  void SetPosition(int value) override;
  // Ends the line (once something has been shown).
  void Finish();

 private:
  std::ostream& out_;
  std::string label_;
  long long minimum_ = 0, maximum_ = 0;
  int shownPercent_ = -1;
};
