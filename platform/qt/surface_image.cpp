#include "platform/qt/surface_image.h"

#include <QPainter>
#include <QTransform>

#include "platform/graphics/bitmap.h"
#include "platform/os/exceptions.h"

QImage StoredRowsImage(TBitmap& surface) {
  if (surface.BitsPerPixel() != 32) throw EInvalidGraphic("StoredRowsImage: Surface is not 32-bit");
  if (surface.GetEmpty()) return QImage();
  return QImage(surface.Bits(), surface.GetWidth(), surface.GetHeight(), surface.RowBytes(), QImage::Format_RGB32);
}

void PaintSurface(QPainter& painter, const QPoint& at, TBitmap& surface) {
  const QImage image = StoredRowsImage(surface);
  if (image.isNull()) return;
  painter.save();
  // Row 0 of the image is the picture's bottom row: mirror top-bottom about the picture.
  painter.setTransform(QTransform(1, 0, 0, -1, at.x(), at.y() + surface.GetHeight()), true);
  painter.drawImage(QPoint(0, 0), image);
  painter.restore();
}
