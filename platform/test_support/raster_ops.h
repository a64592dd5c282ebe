#pragma once
// Test helper: every copy mode that the blit honours, with its operation written out by hand
// on stored pixel values (all bits of the value; the caller keeps the bits of its pixel), and
// copy modes that it must refuse.

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_types.h"

namespace testing_support {

struct RasterOpCase {
  const char* name;
  TCopyMode mode;
  std::uint32_t (*byHand)(std::uint32_t source, std::uint32_t dest);
};

inline const std::vector<RasterOpCase>& SourceRasterOps() {
  using V = std::uint32_t;
  static const std::vector<RasterOpCase> cases = {
      {"SRCCOPY", cmSrcCopy, [](V s, V) { return s; }},
      {"SRCPAINT", cmSrcPaint, [](V s, V d) { return s | d; }},
      {"SRCAND", cmSrcAnd, [](V s, V d) { return s & d; }},
      {"SRCINVERT", cmSrcInvert, [](V s, V d) { return s ^ d; }},
      {"SRCERASE", cmSrcErase, [](V s, V d) { return s & ~d; }},
      {"NOTSRCCOPY", cmNotSrcCopy, [](V s, V) { return ~s; }},
      {"NOTSRCERASE", cmNotSrcErase, [](V s, V d) { return ~(s | d); }},
      {"MERGEPAINT", cmMergePaint, [](V s, V d) { return ~s | d; }},
      {"DSTINVERT", cmDstInvert, [](V, V d) { return ~d; }},
      {"BLACKNESS", cmBlackness, [](V, V) { return V{0}; }},
      {"WHITENESS", cmWhiteness, [](V, V) { return ~V{0}; }},
      {"DSna", 0x00220326, [](V s, V d) { return d & ~s; }},
      {"DSan", 0x007700E6, [](V s, V d) { return ~(d & s); }},
      {"DSxn", 0x00990066, [](V s, V d) { return ~(d ^ s); }},
      {"D", 0x00AA0029, [](V, V d) { return d; }},
      {"SDno", 0x00DD0228, [](V s, V d) { return s | ~d; }},
  };
  return cases;
}

// Pattern operations, a source operation with a wrong recipe, and codes that are none.
inline const std::vector<TCopyMode>& RefusedCopyModes() {
  static const std::vector<TCopyMode> modes = {cmPatCopy,  cmPatPaint, cmPatInvert, cmMergeCopy,
                                               0x00CC0021, 0x00EE0000, 0xFFFFFFFF,  0};
  return modes;
}

}  // namespace testing_support
