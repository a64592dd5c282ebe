#pragma once
// Names of temporary files beside a file: "<name>.<6 letters or digits>.tmp", unique to one
// writer, and "<name>.tmp", the one fixed name that older versions of the programs used for
// every writer of that file; and "<name>.<6 letters or digits>.replaced.tmp", under which the
// system's replace on Windows (ReplaceFileW) keeps the file it replaces until the new file has
// its name.

#include <string>
#include <vector>

class TFolderLock;

// path + "." + 6 random letters or digits + ".tmp".
std::string UniqueTempName(const std::string& path);
// True when entry (a file name without folder) is a temporary name of fileName: unique, fixed,
// or that of the file a replace is replacing.
bool IsTempNameOf(const std::string& entry, const std::string& fileName);

// path + "." + 6 random letters or digits + ".replaced.tmp".
std::string UniqueReplacedName(const std::string& path);
// True when entry (a file name without folder) is such a name of fileName.
bool IsReplacedNameOf(const std::string& entry, const std::string& fileName);

// Removes, from the folder that lock holds, the temporary files that runs killed earlier left
// beside the named files (their folder part is ignored; only the lock's folder is searched).
// A replaced file that a run killed inside the system's replace left under its ".replaced.tmp"
// name comes back under its own name where that is empty (the new file did not take it), and
// is removed where the new file has it. Only while the lock is held: then no other run can be
// writing them. Reports nothing.
void RemoveLeftoverTempFiles(const TFolderLock& lock, const std::vector<std::string>& files);
