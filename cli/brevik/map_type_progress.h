#pragma once
// The progress of one map type as its status line: "<label>: <percent>% <target>" (on a pipe
// only the first, "<label>: <target>").

#include <string>

#include "cli/common/status_lines.h"
#include "halfmap/progress.h"

class TMapTypeProgress : public TProgressSink {
 public:
  TMapTypeProgress(TStatusLines& lines, std::string label, std::string target);

  void SetRange(int minimum, int maximum) override;
  void SetPosition(int value) override;

 private:
  TStatusLines& lines_;
  std::string label_, target_;
  long long minimum_ = 0, maximum_ = 0;
  int shownPercent_ = -1;
};
