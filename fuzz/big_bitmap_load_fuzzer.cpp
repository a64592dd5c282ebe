// TBigBitmap::LoadFromStream over any bytes. A refused file must leave the old image as it
// was; a loaded one must save and load again to the same picture.

#include <cstdint>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "platform/streams/memory_stream.h"

using fuzz_support::Check;

namespace {

// Run-length files may announce images up to the reader's 2 GiB limit in a few bytes;
// those above this budget only make every run slow and are left to the unit tests.
constexpr std::int64_t kDecodedBudget = std::int64_t{1} << 20;

void SameImage(TBigBitmap& a, TBigBitmap& b, const char* what) {
  Check(a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight(), what);
  Check(a.GetPixelFormat() == b.GetPixelFormat(), what);
  const auto rowBytes = static_cast<std::size_t>(a.RowBytes());
  for (std::int32_t y = 0; y < a.GetHeight(); ++y)
    Check(std::memcmp(a.GetScanline(y), b.GetScanline(y), rowBytes) == 0, what);
}

void Fill(TMemoryStream& stream, const std::uint8_t* data, std::size_t size) {
  stream.WriteBuffer(data, static_cast<std::int64_t>(size));
  stream.SetPosition(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::TDeclaredImage declared = fuzz_support::DeclaredImage(data, size);
  if (declared.runLength && declared.bytes > kDecodedBudget) return 0;

  TBigBitmap bitmap;
  bitmap.SetBitmaps(3, 2, bbpf4bit);
  bitmap.GetScanline(1)[0] = 0x5A;
  TMemoryStream in;
  Fill(in, data, size);
  try {
    bitmap.LoadFromStream(in);
  } catch (const Exception&) {
    Check(bitmap.GetWidth() == 3 && bitmap.GetHeight() == 2 && bitmap.GetPixelFormat() == bbpf4bit &&
              bitmap.GetScanline(1)[0] == 0x5A,
          "a refused file changed the old image");
    return 0;
  }
  Check(!bitmap.GetEmpty(), "a loaded image is empty");
  Check(static_cast<std::int64_t>(bitmap.GetWidth()) * bitmap.GetHeight() == declared.pixels,
        "the loaded size differs from the headers");

  TMemoryStream saved;
  bitmap.SaveToStream(saved);
  saved.SetPosition(0);
  TBigBitmap again;
  try {
    again.LoadFromStream(saved);
  } catch (const Exception& e) {
    fuzz_support::Fail(std::string("a saved image does not load again: ") + e.what());
  }
  SameImage(bitmap, again, "a saved image loads as another picture");
  return 0;
}
