#pragma once
// A progress bar fed at the pace of TProgressPace: a regeneration reports every row, and a bar
// repaints for each new position, which would cost a run more than its rows. The range always
// passes; a new position when the pace allows it, and the range's last position always, so that
// a finished map shows a full bar.

#include <optional>
#include <utility>

#include "halfmap/progress.h"
#include "platform/os/progress_pace.h"

class TPacedProgress : public TProgressSink {
 public:
  explicit TPacedProgress(TProgressSink& shown, TProgressPace::TClock clock = {})
      : shown_(shown), pace_(std::move(clock)) {}

  void SetRange(int minimum, int maximum) override {
    maximum_ = maximum;
    shownPosition_.reset();
    shown_.SetRange(minimum, maximum);
  }
  void SetPosition(int value) override {
    if (value == shownPosition_) return;  // nothing new to paint
    if (!pace_.Due() && value < maximum_) return;
    shownPosition_ = value;
    shown_.SetPosition(value);
  }

 private:
  TProgressSink& shown_;
  TProgressPace pace_;
  int maximum_ = 0;
  std::optional<int> shownPosition_;
};
