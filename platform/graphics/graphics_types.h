#pragma once
// Small value types shared by the bitmap, canvas, palette and blit code.

#include <cstdint>

// One colour-table entry, byte order as in a BMP file: blue, green, red, reserved.
struct TRGBQuad {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;
  friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};
static_assert(sizeof(TRGBQuad) == 4);

// One logical palette entry: red, green, blue, flags.
struct TPaletteEntry {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
  friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};
static_assert(sizeof(TPaletteEntry) == 4);

// 0x00BBGGRR, as the platform's colour values.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clFuchsia = 0xFF00FF;

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and Top inclusive, Right and Bottom exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return TRect{left, top, right, bottom};
}

// Pixel formats of a platform bitmap. pf32bit only for window surfaces.
enum class TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// The copy mode of a canvas: a ternary raster operation code (the operation's truth table
// over pattern, source and destination in bits 16..23, its drawing recipe below). The blit
// honours the operations of source and destination (raster_op.h); the pattern ones are named
// so that callers can say what they mean, and are refused where pixels are blitted.
using TCopyMode = std::uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;    // 0
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;  // not (S or D)
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;   // not S
inline constexpr TCopyMode cmSrcErase = 0x00440328;     // S and not D
inline constexpr TCopyMode cmDstInvert = 0x00550009;    // not D
inline constexpr TCopyMode cmPatInvert = 0x005A0049;    // P xor D
inline constexpr TCopyMode cmSrcInvert = 0x00660046;    // S xor D
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;       // S and D
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;   // not S or D
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;    // P and S
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;      // S
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;     // S or D
inline constexpr TCopyMode cmPatCopy = 0x00F00021;      // P
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;     // P or not S or D
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;    // 1
