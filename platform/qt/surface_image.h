#pragma once
// A window surface (platform/window_surface.h) as Qt paints it, without copying its pixels.

#include <QImage>
#include <QPoint>

class QPainter;
class TBitmap;

// A QImage::Format_RGB32 image that shares the 32-bit bitmap's pixel block: valid until the
// bitmap's size or format changes. Its rows are in stored order, bottom row first, so on its
// own it shows the picture upside down; PaintSurface puts it the right way up.
// Raises EInvalidGraphic for a bitmap that is not 32-bit.
QImage StoredRowsImage(TBitmap& surface);

// Paints the surface with its top-left corner at `at` (a flip of the stored rows while
// drawing, no copy). A paintEvent calls this with the widget's painter.
void PaintSurface(QPainter& painter, const QPoint& at, TBitmap& surface);
