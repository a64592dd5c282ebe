#pragma once
// The fastest of several timed runs: a busy moment of a shared machine does not decide a figure.

#include <algorithm>
#include <chrono>
#include <functional>

// prepare runs untimed before each run of work.
inline double BestSeconds(int repetitions, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < repetitions; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}
