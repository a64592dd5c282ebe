#pragma once
// Names of temporary files beside a file: "<name>.<6 letters or digits>.tmp", unique to one
// writer, and "<name>.tmp", the one fixed name that older versions of the programs used for
// every writer of that file.

#include <string>
#include <vector>

class TFolderLock;

// path + "." + 6 random letters or digits + ".tmp".
std::string UniqueTempName(const std::string& path);
// True when entry (a file name without folder) is a temporary name of fileName: unique or fixed.
bool IsTempNameOf(const std::string& entry, const std::string& fileName);

// Removes, from the folder that lock holds, the temporary files that runs killed earlier left
// beside the named files (their folder part is ignored; only the lock's folder is searched).
// Only while the lock is held: then no other run can be writing them. Reports nothing.
void RemoveLeftoverTempFiles(const TFolderLock& lock, const std::vector<std::string>& files);
