#include "cli/brevik/terminal_progress.h"

void TTerminalProgress::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void TTerminalProgress::SetPosition(int value) {
  // Position p means p target rows are done and row p is being made: count it as done.
  const long long span = maximum_ - minimum_ + 1;
  const long long done = value - minimum_ + 1;
  const int percent = span > 0 ? static_cast<int>(done * 100 / span) : 100;
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  out_ << '\r' << label_ << ": " << percent << '%' << std::flush;
}

void TTerminalProgress::Finish() {
  if (shownPercent_ >= 0) out_ << '\n' << std::flush;
}
