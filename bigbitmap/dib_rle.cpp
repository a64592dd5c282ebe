// Run-length (RLE8, RLE4) rows to plain rows. Both decoders read only inside Bits and
// write only inside the output, whose rows are those of an uncompressed DIB.

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "bigbitmap/dib_utils.h"

namespace {

// Decoded images above this size are refused before the output is allocated: a few bytes of
// run-length codes may announce any size. 256 MiB is eight times the largest UOAM map at 8 bits
// (28 MiB), and loading holds the decoded rows and the bands at once, so a file of a few bytes
// takes at most about twice this.
constexpr std::int64_t kMaxDecodedBytes = std::int64_t{1} << 28;

// The parts that differ between the two decoders.
struct TRleKind {
  const char* name;  // routine name for the messages
  int bitCount;      // 4 or 8
  int firstError;    // number of the end-of-line error (1 or 5)
};

[[noreturn]] void Fail(const TRleKind& kind, const std::string& what) {
  throw EDIBUtilsError(std::string(kind.name) + ": " + what);
}
[[noreturn]] void BadData(const TRleKind& kind, int offset) {
  Fail(kind, "Bad RLE Data " + std::to_string(kind.firstError + offset));
}

class TRleDecoder {
 public:
  TRleDecoder(const TRleKind& kind, const TSepDIB& src) : kind_(kind), in_(src.Bits) {
    const std::int64_t width = src.Header.biWidth;
    if (width < 0) Fail(kind_, "Invalid Width");
    limit_ = kind.bitCount == 4 ? 2 * ((width + 1) / 2) : width;
    stride_ = DIBRowBytes(width, kind.bitCount);
    rows_ = std::llabs(std::int64_t{src.Header.biHeight});
    if (stride_ * rows_ > kMaxDecodedBytes) Fail(kind_, "Decoded Image is too large");
    try {
      out_.assign(static_cast<std::size_t>(stride_ * rows_), 0);
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory(kOutOfMemory);
    }
  }

  TDynamicByteArray Run() {
    for (;;) {
      const std::uint8_t first = Next();
      const std::uint8_t second = Next();
      if (first != 0) {
        EncodedRun(first, second);
      } else if (second == 0) {  // end of line
        ++y_;
        x_ = 0;
        if (y_ > rows_) BadData(kind_, 0);
      } else if (second == 1) {  // end of bitmap
        return std::move(out_);
      } else if (second == 2) {  // delta
        const std::uint8_t dx = Next();
        const std::uint8_t dy = Next();
        x_ += dx;
        y_ += dy;
        if (x_ > limit_ || y_ > rows_) BadData(kind_, 1);
      } else {
        AbsoluteRun(second);
      }
    }
  }

 private:
  std::uint8_t Next() {
    if (pos_ >= static_cast<std::int64_t>(in_.size())) Fail(kind_, "Unexpected End of RLE Data");
    return in_[static_cast<std::size_t>(pos_++)];
  }

  // Pixel x of row y; callers have checked x < limit_ and y < rows_.
  void Put(std::uint8_t value) {
    const std::int64_t row = y_ * stride_;
    if (kind_.bitCount == 8) {
      out_[static_cast<std::size_t>(row + x_)] = value;
    } else {
      std::uint8_t& byte = out_[static_cast<std::size_t>(row + x_ / 2)];
      byte = (x_ % 2 == 0) ? static_cast<std::uint8_t>(value << 4) : static_cast<std::uint8_t>(byte | (value & 0x0F));
    }
    ++x_;
  }

  void EncodedRun(int count, std::uint8_t value) {
    if (x_ + count > limit_ || y_ >= rows_) BadData(kind_, 3);
    for (int i = 0; i < count; ++i) {
      if (kind_.bitCount == 8)
        Put(value);
      else
        Put(static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F));
    }
  }

  void AbsoluteRun(int count) {
    if (x_ + count > limit_ || y_ >= rows_) BadData(kind_, 2);
    const std::int64_t inputBytes = kind_.bitCount == 8 ? count : (count + 1) / 2;
    if (pos_ + inputBytes > static_cast<std::int64_t>(in_.size())) Fail(kind_, "Unexpected End of RLE Data");
    const std::uint8_t* data = in_.data() + pos_;
    for (int i = 0; i < count; ++i) {
      if (kind_.bitCount == 8)
        Put(data[i]);
      else
        Put(static_cast<std::uint8_t>(i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0F));
    }
    // The run ends on a 16-bit boundary of the input.
    pos_ += kind_.bitCount == 8 ? (count + 1) / 2 * 2 : (count + 3) / 4 * 2;
  }

  const TRleKind& kind_;
  const TDynamicByteArray& in_;
  std::int64_t pos_ = 0;     // next input byte
  std::int64_t limit_ = 0;   // pixels a row may take (the width, rounded up to even for 4 bits)
  std::int64_t stride_ = 0;  // output row bytes
  std::int64_t rows_ = 0;    // |biHeight|
  std::int64_t x_ = 0;       // 0 .. limit_
  std::int64_t y_ = 0;       // 0 .. rows_
  TDynamicByteArray out_;
};

void Decode(const TRleKind& kind, std::uint32_t compression, const TSepDIB& src, TSepDIB& dst) {
  if (src.Header.biBitCount != kind.bitCount || src.Header.biCompression != compression)
    Fail(kind, "Invalid Bitcount & Compression Combination");
  TDynamicByteArray rows = TRleDecoder(kind, src).Run();
  dst.Header = src.Header;
  dst.ColorTable = src.ColorTable;
  dst.Header.biCompression = BI_RGB;
  dst.Header.biSizeImage = 0;
  dst.Bits = std::move(rows);
}

constexpr TRleKind kRle8{"Convert8BitRLETo8BitRGB", 8, 1};
constexpr TRleKind kRle4{"Convert4BitRLETo4BitRGB", 4, 5};

}  // namespace

void Convert8BitRLETo8BitRGB(const TSepDIB& src, TSepDIB& dst) { Decode(kRle8, BI_RLE8, src, dst); }

void Convert4BitRLETo4BitRGB(const TSepDIB& src, TSepDIB& dst) { Decode(kRle4, BI_RLE4, src, dst); }
