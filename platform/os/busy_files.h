#pragma once
// Files that another program holds open for a moment (Windows): an antivirus scanner or the
// search indexer opens a new file just after it is written, a sync client while it uploads it,
// a map tool while it rewrites a map. Opening, creating, renaming over, hard-linking and
// deleting a file are tried again for about two seconds, with growing pauses, while the system
// answers that the file is in use. Used by the Windows file layer only; callers above it never
// see the retries.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// What stands under the name an attempt met, as far as "access denied" can be for a moment:
// nothing (a new name that the folder refuses for good: a folder this user may not write,
// Controlled Folder Access), a read-only file or a folder (refused for good), or a file that
// may be held or pending deletion (for a moment).
enum class TNameState : std::uint8_t { Missing, ReadOnlyOrFolder, Present };

// What the system says stands under file now.
TNameState NameStateOf(const std::string& file);

// True when error (GetLastError()) says that another program holds the file for now: a sharing
// or lock violation, or access denied on a file that is there and neither read-only nor a
// folder (name tells).
bool HeldByAnotherProgram(unsigned long error, TNameState name);

// The pause after failed attempt number attempt (from 0), and zero once the time is up: 10 ms
// doubling up to 500 ms, about 2 seconds in all.
std::chrono::milliseconds BusyRetryPause(int attempt);

// Calls attempt until it succeeds, or fails for another reason than the file being held by
// another program, or the time is up; the result is attempt's last. After a failure
// GetLastError() is that of the last attempt. file is the name whose state makes "access
// denied" final or not (the file opened, replaced, deleted or created).
bool WhileBusy(const std::string& file, const std::function<bool()>& attempt);

// True when the file exists and has the read-only attribute.
bool IsReadOnlyFile(const std::string& file);
