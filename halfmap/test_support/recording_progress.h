#pragma once
// A progress sink that remembers every call, for the repair tool's tests.

#include <utility>
#include <vector>

#include "halfmap/progress.h"

namespace halfmap_testing {

class TRecordingProgress : public TProgressSink {
 public:
  void SetRange(int minimum, int maximum) override { ranges.emplace_back(minimum, maximum); }
  void SetPosition(int value) override { positions.push_back(value); }

  std::vector<std::pair<int, int>> ranges;
  std::vector<int> positions;
};

}  // namespace halfmap_testing
