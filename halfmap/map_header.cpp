#include "halfmap/map_header.h"

std::uint32_t TMapHeader::ReadU32(int offset) const {
  const auto at = static_cast<std::size_t>(offset);
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void TMapHeader::WriteU32(int offset, std::uint32_t value) {
  const auto at = static_cast<std::size_t>(offset);
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
