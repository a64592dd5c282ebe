#pragma once
// Whole-file writes that never leave a half-written file under the target name:
// the bytes go to "<target>.tmp" in the same folder, are flushed to disk, and the
// temporary file is renamed over the target only when complete. On any failure
// the temporary file is removed and the target stays as it was.

#include <functional>
#include <string>

class TStream;

// Suffix of the temporary file beside the target.
inline constexpr const char* TempFileSuffix = ".tmp";

// Writes a whole file under name and forces it to the disk; on any failure nothing stays under
// name. A write that the system refuses raises EWriteError with the name and the system's reason.
void WriteFileToDisk(const std::string& name, const std::function<void(TStream&)>& write);

// beforeReplace, when given, runs once the temporary file is complete, just before it replaces
// the target (the grid job keeps its backup of the old target there, so that a failed write
// leaves the old target under its own name).
void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write,
                        const std::function<void()>& beforeReplace = nullptr);
