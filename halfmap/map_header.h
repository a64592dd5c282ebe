#pragma once
// The 1078 bytes in front of the pixel rows of a UOAM map bitmap: the 14-byte file header,
// the 40-byte info header and a 256-entry palette. Fields are little-endian.

#include <array>
#include <cstdint>

inline constexpr int kFileHeaderSize = 14;
inline constexpr int kInfoHeaderSize = 40;
inline constexpr int kPaletteSize = 1024;
inline constexpr int kMapHeaderSize = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;  // 1078

class TMapHeader {
 public:
  std::array<std::uint8_t, kMapHeaderSize> bytes{};

  std::uint32_t FileSize() const { return ReadU32(2); }   // bfSize
  std::uint32_t InfoSize() const { return ReadU32(14); }  // biSize
  std::int32_t Width() const { return ReadI32(18); }      // biWidth
  std::int32_t Height() const { return ReadI32(22); }     // biHeight

  void SetFileSize(std::uint32_t value) { WriteU32(2, value); }
  void SetWidth(std::int32_t value) { WriteU32(18, static_cast<std::uint32_t>(value)); }
  void SetHeight(std::int32_t value) { WriteU32(22, static_cast<std::uint32_t>(value)); }

 private:
  std::uint32_t ReadU32(int offset) const;
  std::int32_t ReadI32(int offset) const { return static_cast<std::int32_t>(ReadU32(offset)); }
  void WriteU32(int offset, std::uint32_t value);
};

// Padded row size R(w): w rounded up to a multiple of 4, in 64 bits so that no width overflows.
inline std::int64_t PaddedRowSize(std::int64_t width) { return (width + 3) / 4 * 4; }
