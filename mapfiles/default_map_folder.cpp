#include "mapfiles/default_map_folder.h"

#include "platform/os/file_system.h"

std::string DefaultMapFolder(const std::string& programFileName) {
  const std::size_t found = programFileName.rfind(kPathDelim);
  if (found == std::string::npos) return {};
  std::size_t cut = found;
  // Keep the separator only where it is the root itself or doubled ("//name").
  if (cut > 0 && programFileName[cut - 1] != kPathDelim) --cut;
  return programFileName.substr(0, cut + 1);
}
