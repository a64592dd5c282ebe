#pragma once
// The progress of a run as it goes, one line per item (a map). On a terminal the item's line
// is redrawn in place, at most about ten times a second apart from its changes of stage, and
// never wider than the terminal; on a pipe or in a file each new stage of an item is a line of
// its own. Quiet shows nothing.

#include <string>

#include "cli/common/console.h"

class TStatusLines {
 public:
  TStatusLines(TConsole& console, bool quiet) : console_(console), quiet_(quiet) {}
  ~TStatusLines() { Finish(); }
  TStatusLines(const TStatusLines&) = delete;
  TStatusLines& operator=(const TStatusLines&) = delete;

  // text is the whole line; item what it is about; stage the step it tells of (on a pipe a
  // new stage of the same item starts a new line, a new text of the same stage does not).
  void Show(const std::string& item, const std::string& stage, const std::string& text);
  // Ends the open line on a terminal (its last text drawn).
  void Finish();

 private:
  void Draw(const std::string& text);

  TConsole& console_;
  const bool quiet_;
  bool open_ = false;  // a terminal line has been drawn and not ended
  std::string item_, stage_, pending_;
  bool hasPending_ = false;
  TConsole::TClock::time_point lastDraw_{};
};

// The least time between two redraws of a terminal line within one stage.
inline constexpr std::chrono::milliseconds kRedrawInterval{100};
