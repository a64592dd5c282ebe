#include "platform/qt/system_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <memory>

#include "platform/clipboard/packed_dib.h"
#include "platform/os/exceptions.h"

namespace {

const QString kBmpType = QStringLiteral("image/bmp");

QString MimeTypeOf(std::uint16_t format) {
  return format == CF_DIB ? kBmpType : QStringLiteral("application/x-varkel-clipboard-format-%1").arg(format);
}

QClipboard& SystemClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) throw EInvalidGraphic("TSystemClipboard: No clipboard");
  return *clipboard;
}

// Another application's image as a BMP file image, or nothing.
QByteArray ImageAsBmp(const QMimeData& mime) {
  if (!mime.hasImage()) return {};
  const QImage image = qvariant_cast<QImage>(mime.imageData());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "BMP")) return {};
  return bytes;
}

TGlobalMemory BlockOf(const char* bytes, std::size_t size) {
  TGlobalMemory block = TGlobalMemory::Allocate(size);
  if (block.IsNull()) throw EOutOfMemory(kOutOfMemory);
  if (size > 0) {
    std::memcpy(block.Lock(), bytes, size);
    block.Unlock();
  }
  return block;
}

}  // namespace

void TSystemClipboard::DoClear() {
  blocks_.clear();
  SystemClipboard().clear();
}

QByteArray TSystemClipboard::ReadBytes(std::uint16_t format) {
  const QMimeData* mime = SystemClipboard().mimeData();
  if (mime == nullptr) return {};
  if (mime->hasFormat(MimeTypeOf(format))) return mime->data(MimeTypeOf(format));
  return format == CF_DIB ? ImageAsBmp(*mime) : QByteArray();
}

bool TSystemClipboard::DoHasFormat(std::uint16_t format) {
  const QMimeData* mime = SystemClipboard().mimeData();
  if (mime == nullptr) return false;
  return mime->hasFormat(MimeTypeOf(format)) || (format == CF_DIB && mime->hasImage());
}

TGlobalMemory* TSystemClipboard::DoGetData(std::uint16_t format) {
  const QByteArray bytes = ReadBytes(format);
  std::size_t skip = 0;
  if (format == CF_DIB) {
    // A BMP file image: the block is what follows its file header.
    if (bytes.size() < static_cast<qsizetype>(kBitmapFileHeaderSize) || bytes[0] != 'B' || bytes[1] != 'M')
      return nullptr;
    skip = kBitmapFileHeaderSize;
  } else if (bytes.isEmpty()) {
    return nullptr;
  }
  TGlobalMemory& block = blocks_[format];
  block = BlockOf(bytes.constData() + skip, static_cast<std::size_t>(bytes.size()) - skip);
  return &block;
}

void TSystemClipboard::DoSetData(std::uint16_t format, TGlobalMemory data) {
  const std::size_t size = data.Size();
  const std::uint8_t* block = size > 0 ? data.Lock() : nullptr;
  if (size > 0 && block == nullptr) throw EInvalidGraphic("TSystemClipboard: Cannot lock the data");
  QByteArray bytes;
  try {
    if (format == CF_DIB) {
      std::uint8_t header[kBitmapFileHeaderSize];
      MakeBitmapFileHeader(block, size, header);
      bytes.append(reinterpret_cast<const char*>(header), kBitmapFileHeaderSize);
    }
    if (size > 0) bytes.append(reinterpret_cast<const char*>(block), static_cast<qsizetype>(size));
  } catch (...) {
    data.Unlock();
    throw;
  }
  data.Unlock();
  // The clipboard keeps what it was given (the mime data) only as long as its contents
  // stand: join what this session already put there.
  const QMimeData* current = SystemClipboard().mimeData();
  auto mime = std::make_unique<QMimeData>();
  if (current != nullptr)
    for (const QString& type : current->formats())
      if (type != MimeTypeOf(format)) mime->setData(type, current->data(type));
  mime->setData(MimeTypeOf(format), bytes);
  SystemClipboard().setMimeData(mime.release());
}
