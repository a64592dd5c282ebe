#pragma once
// Whole-file writes that never leave a half-written file under the target name: the bytes go
// to a temporary file of this writer alone beside the target (replacement_file.h), are flushed
// to disk, and replace the target in one rename only when complete; then the folder is flushed.
// On any failure nothing of the new file stays and the target stays as it was.

#include <functional>
#include <string>
#include <vector>

class TStream;

// beforeReplace, when given, runs once the new file is complete, just before it replaces the
// target, with the new file at hand (the grid job keeps its backup of the old target there, so
// that a failed write leaves no backup). A write that the system refuses raises EWriteError with the target's name and
// the system's reason; a target that cannot be created or replaced, EFCreateError.
void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write,
                        const std::function<void(TStream& written)>& beforeReplace = nullptr);

// The same bytes saved under several names, each as SaveFileAtomically saves one: write makes
// the first new file, and every further one is copied from it by the system (shared blocks where
// the file system has them). All are complete and their flushes begun before the first replaces
// its target, so that the flushes overlap. They replace their targets in the order given, each
// flushed and after beforeReplace(target, its new file); replaced(target), when given, hears of
// each once it is in place. When a later one cannot be made, the earlier ones still replace
// their targets before its error is raised.
void SaveFilesAtomically(const std::vector<std::string>& targets, const std::function<void(TStream&)>& write,
                         const std::function<void(const std::string& target, TStream& written)>& beforeReplace,
                         const std::function<void(const std::string& target)>& replaced = nullptr);
