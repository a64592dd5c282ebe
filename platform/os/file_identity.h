#pragma once
// Which file a name stands for, as Windows tells it: the volume's serial number and the file's
// 128-bit id on that volume (FILE_ID_INFO). A file system that keeps no ids (some network
// servers, FAT on some systems) answers zero: such a name is never "known to be the same" as
// another, so nothing is skipped or merged on a guess.

#include <array>
#include <cstdint>
#include <string>

struct TFileId {
  std::uint64_t volume = 0;
  std::array<std::uint8_t, 16> id{};
};

// True only when both ids are known (not all zero) and equal.
inline bool SameFileId(const TFileId& a, const TFileId& b) {
  const bool known = a.id != std::array<std::uint8_t, 16>{};
  return known && a.volume == b.volume && a.id == b.id;
}

// Windows: the id of what path stands for (links followed), folders too; zero when it cannot
// be opened or its file system gives none.
TFileId FileIdOf(const std::string& path);
// Windows: SameFileId of both paths' ids.
bool SameFileIdentity(const std::string& first, const std::string& second);
