#pragma once
// How often a long loop shows its progress: at most about 30 times a second, so that setting a
// window's text and painting it costs a run little however short its rows are. The loop still
// does its other work (handling the window's messages) on every step; only what it shows is
// paced. Tests hand in a clock of their own.

#include <chrono>
#include <functional>

class TProgressPace {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  // About 30 times a second: as smooth as a progress text needs to look.
  static constexpr std::chrono::milliseconds kDefaultInterval{33};

  // An empty clock is the system's steady clock.
  explicit TProgressPace(TClock clock = {}, std::chrono::steady_clock::duration interval = kDefaultInterval);

  // True when the progress is to be shown now: at the first call, and then once the interval
  // has passed since the last call that said so.
  bool Due();

 private:
  TClock clock_;
  std::chrono::steady_clock::duration interval_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point lastShown_{};
};
