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

void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write);
