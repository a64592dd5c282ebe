#pragma once
// Colour tables that new indexed bitmaps start with.
//  1 bit:  black, white.
//  4 bits: the 16 standard colours (black, maroon, green, olive, navy, purple, teal,
//          silver, grey, red, lime, yellow, blue, fuchsia, aqua, white).
//  8 bits: a 256-colour halftone table:
//            0..9     the first ten system colours (black, maroon, green, olive, navy,
//                     purple, teal, silver, money green C0DCC0, sky blue A6CAF0),
//            10..225  a 6 x 6 x 6 colour cube, levels 0, 51, 102, 153, 204, 255, with
//                     index 10 + 36 r + 6 g + b (r, g, b the level numbers 0..5),
//            226..245 twenty greys, level (k + 1) * 255 / 21 rounded, k = 0..19,
//            246..255 the last ten system colours (cream FFFBF0, 160 160 164 grey,
//                     grey 808080, red, lime, yellow, blue, fuchsia, aqua, white).

#include <span>

#include "platform/graphics/graphics_types.h"

// The default table for 1, 4 or 8 bits per pixel; empty for any other depth.
std::span<const TRGBQuad> DefaultColorTable(int bitsPerPixel);
