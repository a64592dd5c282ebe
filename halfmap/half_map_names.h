#pragma once
// File names of the Felucca & Trammel maps that the repair tool reads and writes:
// "MAP29361206-" + letters + "1.BMP" (full scale, read) and "2.BMP" (half scale, written),
// the base map names of both tools (mapfiles/map_names.h).

#include <string>

#include "mapfiles/map_names.h"

// The letters of the three map types, in the order normal, no statics, X-ray: their name parts.
inline constexpr const auto& HalfMapLetters = kMapTypeParts;

// The folder with its separator at the end, ready for a file name to be appended;
// an empty folder stays empty (names are then relative to the working folder).
std::string FolderWithSeparator(const std::string& folder);

std::string HalfMapSourceName(const std::string& folder, const std::string& letters);
std::string HalfMapTargetName(const std::string& folder, const std::string& letters);
