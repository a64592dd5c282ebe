#include "platform/os/progress_pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using TTime = std::chrono::steady_clock::time_point;

// The answers of Due at the given moments (milliseconds from an arbitrary start).
std::vector<bool> AnswersAt(const std::vector<int>& moments) {
  TTime now;
  TProgressPace pace([&] { return now; });
  std::vector<bool> answers;
  for (const int moment : moments) {
    now = TTime{} + std::chrono::milliseconds(moment);
    answers.push_back(pace.Due());
  }
  return answers;
}

TEST(ProgressPace, ShowsFirstThenOncePerIntervalCountedFromTheLastShown) {
  struct TCase {
    const char* what;
    std::vector<int> moments;
    std::vector<bool> due;
  };
  const TCase cases[] = {
      {"the first call always shows, even at the clock's zero", {0, 0, 0}, {true, false, false}},
      {"steps shorter than the interval wait for it",
       {1000, 1010, 1020, 1032, 1033, 1040},
       {true, false, false, false, true, false}},
      {"the interval counts from the last shown, not from the last asked",
       {0, 30, 40, 60, 73},
       {true, false, true, false, true}},
      {"a slow loop shows every step", {0, 100, 200, 300}, {true, true, true, true}},
  };
  for (const TCase& c : cases) EXPECT_EQ(AnswersAt(c.moments), c.due) << c.what;
}

// At most about 30 a second however many steps: 10 000 steps of 0.1 ms show 31 times.
TEST(ProgressPace, ManyShortStepsShowAboutThirtyTimesASecond) {
  TTime now;
  TProgressPace pace([&] { return now; });
  int shown = 0;
  for (int step = 0; step < 10000; ++step, now += 100us) shown += pace.Due() ? 1 : 0;
  EXPECT_EQ(shown, 31);
}

}  // namespace
