// TBigBitmap's clipboard exchange: the packed device-independent bitmap of the clipboard
// (CF_DIB) is a BMP file image without its 14-byte file header, so the BMP reader and writer
// serve it through a TShiftedMemoryStream that joins a 14-byte head to the block.

#include <algorithm>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/dib_utils.h"
#include "bigbitmap/shifted_memory_stream.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/packed_dib.h"

namespace {

constexpr std::size_t kMinimumBlock = 12;  // the smallest header, a core one

// Unlocks a global block when the scope ends, also on failure.
class TUnlockGuard {
 public:
  explicit TUnlockGuard(TGlobalMemory& memory) : memory_(memory) {}
  ~TUnlockGuard() { memory_.Unlock(); }
  TUnlockGuard(const TUnlockGuard&) = delete;
  TUnlockGuard& operator=(const TUnlockGuard&) = delete;

 private:
  TGlobalMemory& memory_;
};

}  // namespace

void TBigBitmap::LoadFromClipboardFormat(std::uint16_t format, TGlobalMemory& data, const TPalette* /*palette*/) {
  if (format != CF_DIB) throw EInvalidGraphic("Invalid Clipbboard Data");
  const std::size_t size = data.Size();
  if (size < kMinimumBlock) throw EInvalidGraphic("Invalid Clipbboard data");
  std::uint8_t* block = data.Lock();
  if (block == nullptr) throw EInvalidGraphic("Invalid Clipbboard data");
  TUnlockGuard unlock(data);
  std::uint8_t fileHeader[kBitmapFileHeaderSize];
  MakeBitmapFileHeader(block, size, fileHeader);
  TShiftedMemoryStream stream(fileHeader, kBitmapFileHeaderSize, block, static_cast<std::int64_t>(size));
  LoadFromStream(stream);
}

void TBigBitmap::SaveToClipboardFormat(std::uint16_t& format, TGlobalMemory& data, TPalette& /*palette*/) const {
  format = CF_DIB;
  data = TGlobalMemory();  // null until the block is complete: a failed save leaves no block
  if (GetEmpty()) return;
  if (bands_.empty()) throw EBigBitmapError("TBigBitmap.SaveToClipboardFormat: No Bitmaps");
  const std::int64_t colors = std::min(bands_[0]->ColorCount(), 256);
  const std::int64_t size = kInfoHeaderSize + 4 * colors + RowBytes() * height_;
  // The block is read back with a 32-bit file size in front of it.
  if (size + static_cast<std::int64_t>(kBitmapFileHeaderSize) > std::int64_t{UINT32_MAX})
    throw EBigBitmapError("TBigBitmap.SaveToClipboardFormat: Image is too large for the clipboard");

  TGlobalMemory block = TGlobalMemory::Allocate(static_cast<std::size_t>(size));
  if (block.IsNull()) throw EBigBitmapError("Cannot Allocate Memory");
  std::uint8_t* bytes = block.Lock();
  if (bytes == nullptr) throw EBigBitmapError("Cannnot Lock Memory for CLipboard");
  {
    TUnlockGuard unlock(block);
    std::uint8_t scratch[kBitmapFileHeaderSize];
    TShiftedMemoryStream stream(scratch, kBitmapFileHeaderSize, bytes, size);
    SaveToStream(stream);
  }
  data = std::move(block);
}
