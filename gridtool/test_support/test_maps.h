#pragma once
// Builds UOAM-style 8-bit map files for tests: 1078 bytes of headers and a
// 256-colour palette, then rows of pixel bytes, padded or stored back to back.

#include <cstdint>
#include <vector>

enum class RowStyle { Padded, Unpadded };

// Pixel (x, y) of stored row y has the value (x * 7 + y * 13) & 0xFF; padding bytes are 0.
// bfSize holds the file's true size; biSizeImage is set to a marker value 0x1234.
std::vector<std::uint8_t> MakeMapFile(std::int32_t width, std::int32_t height, RowStyle style);
