// TBigBitmap::LoadFromClipboardFormat over any clipboard block (a packed DIB: header, colour
// data, rows, no file header). A refused block must leave the old image and the block unlocked;
// a loaded one must go to the clipboard format and back as the same picture.

#include <cstdint>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/packed_dib.h"
#include "platform/os/exceptions.h"
#include "platform/os/global_memory.h"

using fuzz_support::Bytes;
using fuzz_support::Check;

namespace {

// As for the file reader: run-length blocks above this only make every run slow.
constexpr std::int64_t kDecodedBudget = std::int64_t{1} << 20;

// The image the block announces, read as the loader reads it: behind its file header.
fuzz_support::TDeclaredImage DeclaredImageOfBlock(const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[kBitmapFileHeaderSize];
  try {
    MakeBitmapFileHeader(data, size, head);
  } catch (const Exception&) {
    return {};
  }
  Bytes file(head, head + kBitmapFileHeaderSize);
  file.insert(file.end(), data, data + size);
  return fuzz_support::DeclaredImage(file.data(), file.size());
}

TGlobalMemory BlockOf(const std::uint8_t* data, std::size_t size) {
  TGlobalMemory block = TGlobalMemory::Allocate(size);
  Check(!block.IsNull(), "a small block cannot be allocated");
  if (size > 0) {
    std::memcpy(block.Lock(), data, size);
    block.Unlock();
  }
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::TDeclaredImage declared = DeclaredImageOfBlock(data, size);
  if (declared.runLength && declared.bytes > kDecodedBudget) return 0;

  TGlobalMemory block = BlockOf(data, size);
  TBigBitmap bitmap;
  bitmap.SetBitmaps(3, 2, bbpf4bit);
  bitmap.GetScanline(1)[0] = 0x5A;
  try {
    bitmap.LoadFromClipboardFormat(CF_DIB, block, nullptr);
  } catch (const Exception&) {
    Check(block.LockCount() == 0, "a refused block stays locked");
    Check(bitmap.GetWidth() == 3 && bitmap.GetHeight() == 2 && bitmap.GetPixelFormat() == bbpf4bit &&
              bitmap.GetScanline(1)[0] == 0x5A,
          "a refused block changed the old image");
    return 0;
  }
  Check(block.LockCount() == 0, "a loaded block stays locked");
  Check(static_cast<std::int64_t>(bitmap.GetWidth()) * bitmap.GetHeight() == declared.pixels,
        "the loaded size differs from the header");

  std::uint16_t format = 0;
  TGlobalMemory copy;
  TPalette palette;
  bitmap.SaveToClipboardFormat(format, copy, palette);
  Check(format == CF_DIB && !copy.IsNull(), "a loaded image gives no clipboard block");
  TBigBitmap again;
  try {
    again.LoadFromClipboardFormat(format, copy, nullptr);
  } catch (const Exception& e) {
    fuzz_support::Fail(std::string("a saved block does not load again: ") + e.what());
  }
  Check(again.GetWidth() == bitmap.GetWidth() && again.GetHeight() == bitmap.GetHeight() &&
            again.GetPixelFormat() == bitmap.GetPixelFormat(),
        "a saved block loads with another size or format");
  const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
  for (std::int32_t y = 0; y < bitmap.GetHeight(); ++y)
    Check(std::memcmp(bitmap.GetScanline(y), again.GetScanline(y), rowBytes) == 0,
          "a saved block loads as another picture");
  return 0;
}
