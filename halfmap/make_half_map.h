#pragma once
// Regeneration of one half-scale Felucca & Trammel map from its full-scale map.

#include <string>

#include "halfmap/progress.h"

// Reads folder's "MAP29361206-<letters>1.BMP" one row at a time and writes
// "MAP29361206-<letters>2.BMP" beside it: every second stored row (1, 3, 5, ...) and every
// second pixel of it (0, 2, 4, ...), rows padded to 4 bytes, headers and palette copied with
// the new bfSize, biWidth and biHeight.
//
// The new map is written to a temporary file of this call alone beside the target (without a
// name where the system allows) and moved over the target in one atomic rename only when it is
// complete, so the target name always holds either the old or the new whole map; on any
// failure nothing of the new map stays. A target that is a symbolic link stays one.
//
// checkBreak is called before the headers are read and before each source row; the progress
// runs over 0 .. H2 - 1 as target rows are made. Expected failures leave as EForceBreak with
// "file open error", "read file error", "write file error", "out of memory",
// "rename file error" or an English limits text; the break check's own EForceBreak passes
// through unchanged, as does any other error.
void MakeHalfMap(const std::string& folder, const std::string& letters, TProgressSink& progress,
                 const TBreakCheck& checkBreak);

// Told what a regeneration did to the files. The window listens to none of it; the command
// line prints it at the end of a run.
class THalfMapListener {
 public:
  virtual ~THalfMapListener() = default;
  // The half-scale map stands complete under target; replaced: an older one stood there.
  virtual void HalfMapWritten(const std::string& target, bool replaced) = 0;
};

// The same, telling listener (when not nullptr) once the target is written. A failure's
// EForceBreak carries the file and the system's reason as its detail.
void MakeHalfMap(const std::string& folder, const std::string& letters, TProgressSink& progress,
                 const TBreakCheck& checkBreak, THalfMapListener* listener);
