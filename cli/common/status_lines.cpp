#include "cli/common/status_lines.h"

#include "cli/common/display_width.h"

void TStatusLines::Show(const std::string& item, const std::string& stage, const std::string& text) {
  if (quiet_) return;
  const bool newItem = !open_ || item != item_;
  const bool newStage = newItem || stage != stage_;
  if (!console_.terminal) {
    if (newStage) console_.out << text << '\n' << std::flush;
    item_ = item;
    stage_ = stage;
    open_ = true;
    return;
  }
  if (newItem) Finish();
  item_ = item;
  stage_ = stage;
  if (newStage || console_.now() - lastDraw_ >= kRedrawInterval) {
    Draw(text);
  } else {
    pending_ = text;
    hasPending_ = true;
  }
}

void TStatusLines::Finish() {
  if (!console_.terminal || !open_) return;
  if (hasPending_) Draw(pending_);
  console_.out << '\n' << std::flush;
  open_ = false;
}

// The line is cut one column short of the terminal's width: a line that fills the last
// column would make some terminals wrap, and the next redraw would then start a line lower.
void TStatusLines::Draw(const std::string& text) {
  const int columns = console_.columns ? console_.columns() : 80;
  console_.out << '\r' << FitToColumns(text, columns > 1 ? columns - 1 : 1) << "\033[K" << std::flush;
  lastDraw_ = console_.now();
  hasPending_ = false;
  open_ = true;
}
