#include "platform/os/progress_pace.h"

#include <utility>

TProgressPace::TProgressPace(TClock clock, std::chrono::steady_clock::duration interval)
    : clock_(clock ? std::move(clock) : TClock([] { return std::chrono::steady_clock::now(); })), interval_(interval) {}

bool TProgressPace::Due() {
  const auto now = clock_();
  if (shown_ && now - lastShown_ < interval_) return false;
  shown_ = true;
  lastShown_ = now;
  return true;
}
