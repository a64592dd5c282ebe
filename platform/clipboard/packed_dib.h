#pragma once
// MakeBitmapFileHeader: the 14-byte BMP file header that makes a packed device-independent
// bitmap (the CF_DIB clipboard block: header, colour data, rows) a BMP file image when it is
// put in front of the block. Both the big bitmap's clipboard exchange and the system
// clipboard, which carries such blocks as image/bmp files, need it.
//
// The header: "BM", file size = block size + 14, reserved 0 and 0, pixel offset =
// 14 + header size + colour bytes, where
//  - a header size below 40 is a core header; colour bytes by planes x bit count (16-bit
//    values at block offsets 8 and 10): 1 gives 6, 4 gives 48, 8 gives 768, 24 gives 0;
//  - otherwise an info header: 12 bytes of masks when its compression (offset 16) is 3 and
//    its size exactly 40; plus 4 x its colours used (offset 32) when that is not 0, else by
//    planes x bit count (offsets 12 and 14): 1 gives 8, 4 gives 64, 8 gives 1024, and 16,
//    24 and 32 give 0.
//
// Raises EInvalidGraphic:
//  - "Invalid Clipbboard Data" for any other planes x bit count;
//  - "MakeBitmapFileHeader: Data is shorter than its header" when the block is shorter than
//    the header it announces or than the fields read (12 bytes of a core header), before
//    anything beyond the block is read;
//  - "MakeBitmapFileHeader: Data is too large for a BMP file" when the file size or the
//    pixel offset does not fit the header's 32-bit fields.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kBitmapFileHeaderSize = 14;

void MakeBitmapFileHeader(const std::uint8_t* dib, std::size_t size, std::uint8_t (&header)[kBitmapFileHeaderSize]);
