#include "cli/brevik/map_type_progress.h"

TMapTypeProgress::TMapTypeProgress(TStatusLines& lines, std::string label, std::string target)
    : lines_(lines), label_(std::move(label)), target_(std::move(target)) {
  lines_.Show(label_, "", label_ + ": " + target_);
}

void TMapTypeProgress::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void TMapTypeProgress::SetPosition(int value) {
  // Position p means p target rows are done and row p is being made: count it as done.
  const long long span = maximum_ - minimum_ + 1;
  const long long done = value - minimum_ + 1;
  const int percent = span > 0 ? static_cast<int>(done * 100 / span) : 100;
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  lines_.Show(label_, "", label_ + ": " + std::to_string(percent) + "% " + target_);
}
