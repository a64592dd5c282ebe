#include "bigbitmap/dib_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bigbitmap/test_support/bmp_test_builder.h"
#include "platform/streams/memory_stream.h"

using namespace bmp_test;

namespace {

void Fill(TMemoryStream& stream, const Bytes& bytes, std::size_t prefix = 0) {
  const Bytes garbage(prefix, 0xEE);
  if (prefix) stream.WriteBuffer(garbage.data(), static_cast<std::int64_t>(prefix));
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.SetPosition(static_cast<std::int64_t>(prefix));
}

TSepDIB Load(const Bytes& bytes) {
  TMemoryStream stream;
  Fill(stream, bytes);
  TSepDIB dib;
  LoadDIBFromStream(dib, stream);
  return dib;
}

// Runs f and returns the message of the EDIBUtilsError it raises ("" if none).
std::string DibErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDIBUtilsError& e) {
    return e.what();
  }
  return "";
}

TRGBQuad Entry(const TSepDIB& dib, int offset, int i) {
  const std::uint8_t* p = dib.ColorTable.data() + offset + 4 * i;
  return TRGBQuad{p[0], p[1], p[2], p[3]};
}

Bytes Core(std::uint16_t width, std::uint16_t height, std::uint16_t bits, int colors, const Bytes& pixels) {
  Bytes b = {'B', 'M'};
  const auto offBits = static_cast<std::uint32_t>(14 + 12 + 3 * colors);
  Append32(b, offBits + static_cast<std::uint32_t>(pixels.size()));
  Append32(b, 0);
  Append32(b, offBits);
  Append32(b, 12);
  Append16(b, width);
  Append16(b, height);
  Append16(b, 1);
  Append16(b, bits);
  for (int i = 0; i < colors; ++i) {
    b.push_back(static_cast<std::uint8_t>(i));
    b.push_back(static_cast<std::uint8_t>(i + 1));
    b.push_back(static_cast<std::uint8_t>(i + 2));
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// ---------------------------------------------------------------- LoadDIBFromStream

TEST(LoadDIBFromStream, RefusesAnythingButBM) {
  Bytes file = BuildBmp({.colors = RampColors(256), .pixels = Bytes(4)});
  file[1] = 'A';
  EXPECT_EQ(DibErrorOf([&] { Load(file); }), "LoadDIBFromStream: File type is invalid");
}

TEST(LoadDIBFromStream, HeaderSizesAreCheckedAndLongHeadersFeedTheColourArea) {
  struct Case {
    std::uint32_t size;
    std::string error;
  };
  for (const Case& c :
       {Case{20, "LoadDIBFromStream: Invalid Bitmap Header Size"},
        Case{0, "LoadDIBFromStream: Invalid Bitmap Header Size"}, Case{40, ""}, Case{64, ""}, Case{108, ""},
        Case{124, ""}, Case{1076, ""}, Case{1077, "LoadDIBFromStream: Bitmap Header Size is too large"},
        Case{0xFFFFFFFF, "LoadDIBFromStream: Bitmap Header Size is too large"}}) {
    SCOPED_TRACE(c.size);
    BmpSpec spec{.headerSize = c.size, .bitCount = 24, .pixels = Bytes(4)};
    const Bytes file = BuildBmp(spec);
    std::string error = DibErrorOf([&] {
      const TSepDIB dib = Load(file);
      EXPECT_EQ(dib.Header.biSize, 40u);
      EXPECT_EQ(dib.Bits.size(), 4u);
    });
    EXPECT_EQ(error, c.error);
  }
}

TEST(LoadDIBFromStream, CoreHeadersBecomeInfoHeaders) {
  const TSepDIB dib = Load(Core(3, 2, 8, 256, Bytes(8, 5)));
  EXPECT_EQ(dib.Header.biSize, 40u);
  EXPECT_EQ(dib.Header.biWidth, 3);
  EXPECT_EQ(dib.Header.biHeight, 2);
  EXPECT_EQ(dib.Header.biClrUsed, 256u);
  EXPECT_EQ(dib.Header.biXPelsPerMeter, 3780);
  EXPECT_EQ(dib.Header.biYPelsPerMeter, 3780);
  EXPECT_EQ(dib.Header.biCompression, 0u);
  EXPECT_EQ(Entry(dib, 0, 255), (TRGBQuad{255, 0, 1, 0}));
  EXPECT_EQ(dib.Bits, Bytes(8, 5));

  // 16-bit widths and heights are unsigned: a core bitmap is always bottom-up.
  EXPECT_EQ(Load(Core(0xFFFF, 0x8000, 24, 0, Bytes())).Header.biHeight, 0x8000);
  EXPECT_EQ(Load(Core(1, 1, 24, 0, Bytes(4))).Header.biClrUsed, 0u);
  EXPECT_EQ(DibErrorOf([] { Load(Core(1, 1, 16, 0, Bytes(4))); }), "TBigBitmap.LoadFromStream: Invalid BitCount");
}

TEST(LoadDIBFromStream, InfoHeaderBitCountsAreChecked) {
  for (std::uint16_t bits : {0, 2, 3, 7, 48}) {
    const Bytes file = BuildBmp({.bitCount = bits, .pixels = Bytes(4)});
    EXPECT_EQ(DibErrorOf([&] { Load(file); }), "LoadDIBFromStream: Invalid BitCout") << bits;
  }
}

TEST(LoadDIBFromStream, ColoursUsedDecideHowManyEntriesAreRead) {
  struct Case {
    std::uint16_t bits;
    std::uint32_t clrUsed;
    int written;
    std::uint32_t expected;
  };
  for (const Case& c : {Case{8, 0, 256, 256}, Case{8, 300, 256, 256}, Case{8, 16, 16, 16}, Case{1, 0, 2, 2},
                        Case{4, 0, 16, 16}, Case{24, 0, 0, 0}, Case{24, 3, 3, 3}}) {
    SCOPED_TRACE(c.bits * 1000 + c.clrUsed);
    const TSepDIB dib = Load(
        BuildBmp({.bitCount = c.bits, .clrUsed = c.clrUsed, .colors = RampColors(c.written), .pixels = {9, 9, 9, 9}}));
    EXPECT_EQ(dib.Header.biClrUsed, c.expected);
    if (c.written > 0) {
      const auto last = static_cast<std::uint8_t>(c.written - 1);
      EXPECT_EQ(Entry(dib, 0, last),
                (TRGBQuad{last, static_cast<std::uint8_t>(2 * last), static_cast<std::uint8_t>(3 * last), 0}));
    }
    EXPECT_EQ(dib.Bits, (Bytes{9, 9, 9, 9}));
  }
}

TEST(LoadDIBFromStream, BitFieldMasksComeFromBehindOrInsideTheHeader) {
  const std::vector<std::uint32_t> masks = {0xF800, 0x07E0, 0x001F};
  const TSepDIB behind = Load(BuildBmp(
      {.bitCount = 16, .compression = 3, .clrUsed = 2, .masks = masks, .colors = RampColors(2), .pixels = Bytes(4)}));
  const TSepDIB inside = Load(BuildBmp({.headerSize = 124,
                                        .bitCount = 16,
                                        .compression = 3,
                                        .clrUsed = 2,
                                        .masks = masks,
                                        .colors = RampColors(2),
                                        .pixels = Bytes(4)}));
  for (const TSepDIB* dib : {&behind, &inside}) {
    EXPECT_EQ(GetU32(dib->ColorTable.data()), 0xF800u);
    EXPECT_EQ(GetU32(dib->ColorTable.data() + 8), 0x001Fu);
    EXPECT_EQ(Entry(*dib, 12, 1), (TRGBQuad{1, 2, 3, 0}));
    EXPECT_EQ(dib->Bits.size(), 4u);
  }
}

TEST(LoadDIBFromStream, PixelsAreReadFromTheStartPositionPlusTheOffset) {
  const Bytes file = BuildBmp({.bitCount = 24, .sizeImage = 12345, .pixels = {1, 2, 3, 4}});
  TMemoryStream stream;
  Fill(stream, file, 7);
  stream.Seek(0, TSeekOrigin::soEnd);
  stream.WriteBuffer("tail", 4);  // bytes after the file image stay unread
  stream.SetPosition(7);
  TSepDIB dib;
  LoadDIBFromStream(dib, stream);
  EXPECT_EQ(dib.Bits, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(stream.GetPosition(), 7 + static_cast<std::int64_t>(file.size()));
}

TEST(LoadDIBFromStream, PixelByteCountIsCheckedBeforeAnythingIsAllocated) {
  BmpSpec spec{.bitCount = 24, .pixels = Bytes(4)};
  spec.bfSize = 10;  // below the pixel offset
  EXPECT_THROW(Load(BuildBmp(spec)), ERangeError);
  spec.bfSize = 0xFFFFFFFF;  // a negative 32-bit difference
  EXPECT_THROW(Load(BuildBmp(spec)), ERangeError);
  spec.bfSize = 0x7FFFFF00;  // 2 GiB announced, 4 bytes there: a read error, not an allocation
  EXPECT_THROW(Load(BuildBmp(spec)), EReadError);
  spec.bfSize.reset();
  Bytes truncatedHeader = BuildBmp(spec);
  truncatedHeader.resize(30);
  EXPECT_THROW(Load(truncatedHeader), EReadError);
}

// ---------------------------------------------------------------- ConvertBitFieldsTo24BitRGB

Bytes Convert16(std::uint16_t pixel, std::uint32_t compression, std::vector<std::uint32_t> masks = {}) {
  BmpSpec spec{.bitCount = 16, .compression = compression, .masks = masks, .pixels = Bytes(4)};
  spec.pixels[0] = static_cast<std::uint8_t>(pixel);
  spec.pixels[1] = static_cast<std::uint8_t>(pixel >> 8);
  TSepDIB out;
  ConvertBitFieldsTo24BitRGB(Load(BuildBmp(spec)), out);
  return Bytes(out.Bits.begin(), out.Bits.begin() + 3);
}

TEST(ConvertBitFieldsTo24BitRGB, ScalesEachChannelByItsMask) {
  EXPECT_EQ(Convert16(0x7FFF, 0), (Bytes{255, 255, 255}));
  EXPECT_EQ(Convert16(0x0421, 0), (Bytes{8, 8, 8}));
  EXPECT_EQ(Convert16(0x4210, 0), (Bytes{131, 131, 131}));
  const std::vector<std::uint32_t> m565 = {0xF800, 0x07E0, 0x001F};
  EXPECT_EQ(Convert16(0xFFFF, 3, m565), (Bytes{255, 255, 255}));
  EXPECT_EQ(Convert16(0x0020, 3, m565), (Bytes{0, 4, 0}));
  // A 10-bit channel counts with its top 8 bits; overlapping masks pass.
  EXPECT_EQ(Convert16(0x03FF, 3, {0x03FF, 0x0001, 0x0300}), (Bytes{255, 255, 255}));
  EXPECT_EQ(Convert16(0x0200, 3, {0x03FF, 0x0001, 0x0300}), (Bytes{170, 0, 128}));
}

TEST(ConvertBitFieldsTo24BitRGB, ThirtyTwoBitPixelsDropTheSpareByte) {
  TSepDIB out;
  ConvertBitFieldsTo24BitRGB(Load(BuildBmp({.bitCount = 32, .pixels = {0x78, 0x56, 0x34, 0x12}})), out);
  EXPECT_EQ(out.Bits, (Bytes{0x78, 0x56, 0x34, 0}));
  EXPECT_EQ(out.Header.biBitCount, 24);
}

TEST(ConvertBitFieldsTo24BitRGB, ZeroMaskIsRefused) {
  EXPECT_EQ(DibErrorOf([] { Convert16(1, 3, {0xF800, 0, 0x1F}); }), "TBigBitmap.LoadFromStream: Invalid Masks");
}

TEST(ConvertBitFieldsTo24BitRGB, MovesTheColoursDownAndKeepsTheHeightSign) {
  const TSepDIB src = Load(BuildBmp({.width = 3,
                                     .height = -2,
                                     .bitCount = 16,
                                     .compression = 3,
                                     .clrUsed = 2,
                                     .masks = {0x7C00, 0x03E0, 0x001F},
                                     .colors = RampColors(2),
                                     .pixels = PatternPixels(8, 2)}));
  TSepDIB out;
  ConvertBitFieldsTo24BitRGB(src, out);
  EXPECT_EQ(Entry(out, 0, 1), (TRGBQuad{1, 2, 3, 0}));
  EXPECT_EQ(out.Header.biCompression, 0u);
  EXPECT_EQ(out.Header.biHeight, -2);
  EXPECT_EQ(out.Header.biClrUsed, 2u);
  EXPECT_EQ(out.Bits.size(), 12u * 2);
}

TEST(ConvertBitFieldsTo24BitRGB, OddWidthsGivePaddedRowsAndShortDataIsRefused) {
  for (std::int32_t width : {1, 3, 5, 7, 362}) {
    const std::int64_t srcRow = RowBytesOf(width, 16);
    Bytes pixels(static_cast<std::size_t>(srcRow * 3), 0);
    for (int y = 0; y < 3; ++y) {  // last pixel of each row white
      pixels[static_cast<std::size_t>(y * srcRow + 2 * (width - 1))] = 0xFF;
      pixels[static_cast<std::size_t>(y * srcRow + 2 * (width - 1) + 1)] = 0x7F;
    }
    TSepDIB src = Load(BuildBmp({.width = width, .height = 3, .bitCount = 16, .pixels = pixels}));
    TSepDIB out;
    ConvertBitFieldsTo24BitRGB(src, out);
    const std::int64_t dstRow = RowBytesOf(width, 24);
    ASSERT_EQ(static_cast<std::int64_t>(out.Bits.size()), dstRow * 3);
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(out.Bits[static_cast<std::size_t>(y * dstRow + 3 * (width - 1))], 255);
      for (std::int64_t pad = 3 * width; pad < dstRow; ++pad)
        EXPECT_EQ(out.Bits[static_cast<std::size_t>(y * dstRow + pad)], 0);
    }
    src.Bits.pop_back();
    EXPECT_EQ(DibErrorOf([&] { ConvertBitFieldsTo24BitRGB(src, out); }),
              "ConvertBitFieldsTo24BitRGB: Pixel Data is too short");
  }
}

// ---------------------------------------------------------------- run-length decoders

TSepDIB Rle(std::uint16_t bits, std::int32_t width, std::int32_t height, const Bytes& codes) {
  return Load(BuildBmp({.width = width,
                        .height = height,
                        .bitCount = bits,
                        .compression = bits == 8 ? 1u : 2u,
                        .clrUsed = 2,
                        .colors = RampColors(2),
                        .pixels = codes}));
}

Bytes Decode8(std::int32_t width, std::int32_t height, const Bytes& codes) {
  TSepDIB out;
  Convert8BitRLETo8BitRGB(Rle(8, width, height, codes), out);
  EXPECT_EQ(out.Header.biCompression, 0u);
  EXPECT_EQ(out.Header.biBitCount, 8);
  return out.Bits;
}

Bytes Decode4(std::int32_t width, std::int32_t height, const Bytes& codes) {
  TSepDIB out;
  Convert4BitRLETo4BitRGB(Rle(4, width, height, codes), out);
  EXPECT_EQ(out.Header.biBitCount, 4);
  return out.Bits;
}

struct RleCase {
  const char* name;
  std::uint16_t bits;
  std::int32_t width;
  std::int32_t height;
  Bytes codes;
  Bytes expected;     // output rows, when decoding succeeds
  std::string error;  // message, when it fails
};

class RleDecoding : public testing::TestWithParam<RleCase> {};

TEST_P(RleDecoding, GivesRowsOrTheMessage) {
  const RleCase& c = GetParam();
  Bytes result;
  const std::string error = DibErrorOf(
      [&] { result = c.bits == 8 ? Decode8(c.width, c.height, c.codes) : Decode4(c.width, c.height, c.codes); });
  EXPECT_EQ(error, c.error);
  if (c.error.empty()) {
    EXPECT_EQ(result, c.expected);
  }
}

const std::string k8 = "Convert8BitRLETo8BitRGB: ";
const std::string k4 = "Convert4BitRLETo4BitRGB: ";

INSTANTIATE_TEST_SUITE_P(
    Codes, RleDecoding,
    testing::Values(
        RleCase{"rle8_run_to_width", 8, 3, 1, {3, 7, 0, 1}, {7, 7, 7, 0}, ""},
        RleCase{"rle8_run_past_width", 8, 3, 1, {4, 7, 0, 1}, {}, k8 + "Bad RLE Data 4"},
        RleCase{"rle8_eol_last_row_then_eob", 8, 2, 2, {2, 1, 0, 0, 1, 2, 0, 0, 0, 1}, {1, 1, 0, 0, 2, 0, 0, 0}, ""},
        RleCase{"rle8_second_eol", 8, 2, 1, {0, 0, 0, 0, 0, 1}, {}, k8 + "Bad RLE Data 1"},
        RleCase{"rle8_run_after_last_row", 8, 2, 1, {0, 0, 1, 5, 0, 1}, {}, k8 + "Bad RLE Data 4"},
        RleCase{"rle8_absolute_pads_to_even", 8, 4, 1, {0, 3, 9, 8, 7, 0xAA, 1, 6, 0, 1}, {9, 8, 7, 6}, ""},
        RleCase{"rle8_absolute_past_width", 8, 2, 1, {0, 3, 9, 8, 7, 0, 0, 1}, {}, k8 + "Bad RLE Data 3"},
        RleCase{"rle8_delta_skips_zeros", 8, 3, 2, {0, 2, 1, 1, 1, 4, 0, 1}, {0, 0, 0, 0, 0, 4, 0, 0}, ""},
        RleCase{"rle8_delta_past_width", 8, 3, 2, {0, 2, 4, 0, 0, 1}, {}, k8 + "Bad RLE Data 2"},
        RleCase{"rle8_delta_past_height", 8, 3, 2, {0, 2, 0, 3, 0, 1}, {}, k8 + "Bad RLE Data 2"},
        RleCase{"rle8_delta_to_end_then_eob", 8, 1, 1, {0, 2, 0, 1, 0, 1}, {0, 0, 0, 0}, ""},
        RleCase{"rle8_missing_eob", 8, 2, 1, {2, 1}, {}, k8 + "Unexpected End of RLE Data"},
        RleCase{"rle8_half_code", 8, 2, 1, {2}, {}, k8 + "Unexpected End of RLE Data"},
        RleCase{"rle8_absolute_beyond_data", 8, 8, 1, {0, 6, 1, 2}, {}, k8 + "Unexpected End of RLE Data"},
        RleCase{"rle8_delta_beyond_data", 8, 8, 1, {0, 2, 1}, {}, k8 + "Unexpected End of RLE Data"},
        RleCase{"rle4_six_in_width_five", 4, 5, 1, {6, 0x12, 0, 1}, {0x12, 0x12, 0x12, 0}, ""},
        RleCase{"rle4_seven_in_width_five", 4, 5, 1, {7, 0x12, 0, 1}, {}, k4 + "Bad RLE Data 8"},
        RleCase{"rle4_delta_to_odd_x", 4, 4, 1, {0, 2, 1, 0, 1, 0x90, 0, 1}, {0x09, 0, 0, 0}, ""},
        RleCase{
            "rle4_absolute_five", 4, 6, 1, {0, 5, 0x12, 0x34, 0x50, 0xFF, 1, 0x60, 0, 1}, {0x12, 0x34, 0x56, 0}, ""},
        RleCase{"rle4_absolute_past_width", 4, 3, 1, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}, {}, k4 + "Bad RLE Data 7"},
        RleCase{"rle4_second_eol", 4, 2, 1, {0, 0, 0, 0}, {}, k4 + "Bad RLE Data 5"},
        RleCase{"rle4_delta_past_width", 4, 3, 1, {0, 2, 5, 0}, {}, k4 + "Bad RLE Data 6"},
        RleCase{"rle4_missing_eob", 4, 2, 1, {2, 0x11}, {}, k4 + "Unexpected End of RLE Data"}),
    [](const testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

TEST(RleDecoders, RefuseTheWrongBitCountOrCompression) {
  TSepDIB out;
  EXPECT_EQ(DibErrorOf([&] {
              Convert8BitRLETo8BitRGB(Rle(4, 2, 1, {0, 1}), out);
            }),
            k8 + "Invalid Bitcount & Compression Combination");
  const TSepDIB plain8 = Load(BuildBmp({.width = 4, .colors = RampColors(256), .pixels = Bytes(4)}));
  EXPECT_EQ(DibErrorOf([&] { Convert8BitRLETo8BitRGB(plain8, out); }),
            k8 + "Invalid Bitcount & Compression Combination");
  EXPECT_EQ(DibErrorOf([&] {
              Convert4BitRLETo4BitRGB(Rle(8, 2, 1, {0, 1}), out);
            }),
            k4 + "Invalid Bitcount & Compression Combination");
}

TEST(RleDecoders, RefuseHugeOutputBeforeAllocatingIt) {
  TSepDIB out;
  // 60000 x 40000 pixels from a 2-byte code: 2.4 GB of rows.
  EXPECT_EQ(DibErrorOf([&] {
              Convert8BitRLETo8BitRGB(Rle(8, 60000, 40000, {0, 1}), out);
            }),
            k8 + "Decoded Image is too large");
  EXPECT_EQ(DibErrorOf([&] {
              Convert4BitRLETo4BitRGB(Rle(4, 60000, -80000, {0, 1}), out);
            }),
            k4 + "Decoded Image is too large");
  // The bound is 256 MiB of decoded rows: one row more than 256 MiB is refused, at both bit counts.
  EXPECT_EQ(DibErrorOf([&] {
              Convert8BitRLETo8BitRGB(Rle(8, 16384, 16385, {0, 1}), out);
            }),
            k8 + "Decoded Image is too large");
  EXPECT_EQ(DibErrorOf([&] {
              Convert4BitRLETo4BitRGB(Rle(4, 32768, 16385, {0, 1}), out);
            }),
            k4 + "Decoded Image is too large");
  EXPECT_EQ(DibErrorOf([&] {
              Convert8BitRLETo8BitRGB(Rle(8, 65276, 4113, {0, 1}), out);
            }),
            k8 + "Decoded Image is too large");
  EXPECT_EQ(DibErrorOf([&] { Convert8BitRLETo8BitRGB(Rle(8, -4, 1, {0, 1}), out); }), k8 + "Invalid Width");
}

// ---------------------------------------------------------------- palette and counts

TEST(CreateDIBPalette, TakesTheColourTableWithFlagsZero) {
  TSepDIB dib = Load(BuildBmp({.bitCount = 4, .colors = RampColors(16), .pixels = Bytes(4)}));
  dib.Header.biClrUsed = 0;
  const TPalette palette = CreateDIBPalette(dib);
  ASSERT_EQ(palette.Count(), 16);
  EXPECT_EQ(palette.Version(), 0x300);
  EXPECT_EQ(palette.Entries()[15], (TPaletteEntry{45, 30, 15, 0}));

  const TSepDIB fields = Load(BuildBmp({.bitCount = 32,
                                        .compression = 3,
                                        .clrUsed = 2,
                                        .masks = {0xFF0000, 0xFF00, 0xFF},
                                        .colors = RampColors(2),
                                        .pixels = Bytes(4)}));
  EXPECT_EQ(CreateDIBPalette(fields).Entries()[1], (TPaletteEntry{3, 2, 1, 0}));
  EXPECT_TRUE(CreateDIBPalette(Load(BuildBmp({.bitCount = 24, .pixels = Bytes(4)}))).IsNull());
}

TEST(ColorCountOfBitCount, KnowsTheIndexedDepthsOnly) {
  const std::pair<int, int> cases[] = {{1, 2}, {4, 16}, {8, 256}, {0, 0}, {2, 0}, {16, 0}, {24, 0}, {32, 0}};
  for (const auto& [bits, count] : cases) EXPECT_EQ(ColorCountOfBitCount(bits), count) << bits;
}

}  // namespace
