#pragma once
// StretchBlit: the one pixel copy that every drawing between bitmaps and onto window
// surfaces goes through (a band drawn onto a band, a strip drawn onto a window, ...).
//
// What it does, in this order of thought:
// - Scaling: nearest neighbour with truncation. Destination pixel k of the rectangle
//   (counted from its origin corner) takes source pixel Left + k * sourceWidth div
//   |destWidth|, and the same down, so enlarging replicates and shrinking decimates.
// - Mirroring: a negative destination width (destRect.Right < destRect.Left) mirrors
//   left-right, a negative height top-bottom. As with the Windows stretch blits, the pixels
//   covered by a negative width w at Left are the columns Left + w + 1 .. Left: destRect
//   (10, 0, 0, 5) covers columns 1..10, with source column 0 at column 10.
// - Clipping: only destination pixels inside `clip` (in destination pixel coordinates,
//   Right and Bottom exclusive) and inside the destination surface are written.
// - Copy mode: the raster operations of source and destination (raster_op.h), applied to
//   each drawn pixel's stored value after the conversion below; a pattern operation or an
//   unknown code raises EInvalidGraphic before anything is drawn.
// - Format conversion: an indexed source pixel becomes the colour of its colour-table
//   entry (black for an index at or beyond the table's count). A colour written into an
//   indexed destination becomes the index of the nearest entry of the destination's
//   colour table (TColorReducer). Indexed to indexed keeps the indexes when both tables
//   hold the same colours, and goes through colour otherwise.
//
// Equal sizes without mirroring are a plain copy with conversion, row by row: block copies
// when nothing changes, otherwise one tight loop per row and stage. Another operation than
// SRCCOPY converts each row into a scratch row first and combines that with the destination.
//
// `reducer` serves the colour reduction when the destination is indexed; pass one that
// lives across the blits into bitmaps of the same colour table, so that it searches each
// distinct colour only once (it is re-keyed to the destination's table as needed). With
// null, the call uses a reducer of its own.
//
// Raises EInvalidGraphic for an unusable surface description or copy mode, and ERangeError
// for a source rectangle with a negative size or not inside the source surface. A
// destination or source rectangle of zero width or height draws nothing. Source and
// destination may share memory (the source is then read from a copy).

#include "platform/graphics/color_reducer.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/pixel_surface.h"

void StretchBlit(const TPixelSurface& dest, const TRect& destRect, const TPixelSurface& source, const TRect& sourceRect,
                 const TRect& clip, TCopyMode copyMode, TColorReducer* reducer = nullptr);

// The whole surface as a rectangle: the clip that means "no clip beyond the bounds".
inline TRect SurfaceBounds(const TPixelSurface& surface) { return TRect{0, 0, surface.Width, surface.Height}; }
