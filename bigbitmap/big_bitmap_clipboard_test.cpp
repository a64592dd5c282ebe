// TBigBitmap's clipboard exchange: the shifted stream, blocks in and out, and the clipboard
// object's Assign both ways.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/shifted_memory_stream.h"
#include "bigbitmap/test_support/bmp_test_builder.h"
#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/memory_clipboard.h"
#include "platform/graphics/palette.h"
#include "platform/os/exceptions.h"
#include "platform/streams/memory_stream.h"

using namespace bmp_test;

namespace {

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

TGlobalMemory BlockOf(const Bytes& bytes) {
  TGlobalMemory block = TGlobalMemory::Allocate(bytes.size());
  if (!bytes.empty()) {
    std::memcpy(block.Lock(), bytes.data(), bytes.size());
    block.Unlock();
  }
  return block;
}

Bytes BytesOf(TGlobalMemory& block) {
  const std::uint8_t* p = block.Lock();
  Bytes bytes(p, p + block.Size());
  block.Unlock();
  return bytes;
}

// A packed DIB: the BMP file image without its 14-byte file header.
Bytes PackedDib(const BmpSpec& spec) {
  const Bytes file = BuildBmp(spec);
  return Bytes(file.begin() + 14, file.end());
}

std::unique_ptr<TBigBitmap> MakeImage(TBBPixelFormat format, std::int32_t width, std::int32_t height, int seed) {
  auto image = std::make_unique<TBigBitmap>();
  image->SetPixelFormat(format);
  image->SetWidth(width);
  image->SetHeight(height);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int64_t i = 0; i < image->RowBytes(); ++i)
      image->GetScanline(y)[i] = static_cast<std::uint8_t>(i * 7 + y * 13 + seed);
  return image;
}

void ExpectSameImage(TBigBitmap& a, TBigBitmap& b) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  ASSERT_EQ(a.GetPixelFormat(), b.GetPixelFormat());
  const TBitmap& bandA = *a.Bands()[0];
  const TBitmap& bandB = *b.Bands()[0];
  ASSERT_EQ(bandA.ColorCount(), bandB.ColorCount());
  for (int i = 0; i < bandA.ColorCount(); ++i) EXPECT_EQ(bandA.ColorTable()[i], bandB.ColorTable()[i]) << i;
  // Pixel bytes; the padding of the last byte of a packed row carries no meaning.
  const std::int64_t bits = std::int64_t{a.GetWidth()} * TBigBitmap::GetPixelBits(a.GetPixelFormat());
  for (std::int32_t y = 0; y < a.GetHeight(); ++y) {
    ASSERT_EQ(std::memcmp(a.GetScanline(y), b.GetScanline(y), static_cast<std::size_t>(bits / 8)), 0) << y;
    if (bits % 8 != 0) {
      const auto mask = static_cast<std::uint8_t>(0xFF00 >> (bits % 8));
      ASSERT_EQ(a.GetScanline(y)[bits / 8] & mask, b.GetScanline(y)[bits / 8] & mask) << y;
    }
  }
}

TEST(ShiftedMemoryStream, JoinsTheHeadAndTheDataIntoOneFixedSizeStream) {
  Bytes head(14), data(100);
  std::iota(head.begin(), head.end(), 0);
  std::iota(data.begin(), data.end(), 100);
  TShiftedMemoryStream stream(head.data(), 14, data.data(), 100);
  EXPECT_EQ(stream.GetSize(), 114);
  EXPECT_EQ(stream.GetPosition(), 0);

  Bytes out(50, 0xEE);
  stream.SetPosition(10);
  ASSERT_EQ(stream.Read(out.data(), 20), 20);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{10, 11, 12, 13}));
  EXPECT_EQ(Bytes(out.begin() + 4, out.begin() + 20), Bytes(data.begin(), data.begin() + 16));
  EXPECT_EQ(stream.GetPosition(), 30);

  stream.SetPosition(100);
  EXPECT_EQ(stream.Read(out.data(), 50), 14);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 14), Bytes(data.begin() + 86, data.end()));
  EXPECT_EQ(stream.Read(out.data(), 1), 0);  // at the end

  EXPECT_EQ(stream.Seek(-4, TSeekOrigin::soEnd), 110);
  EXPECT_EQ(stream.Seek(-200, TSeekOrigin::soCurrent), -90);
  EXPECT_EQ(stream.Read(out.data(), 5), 0);  // below 0: no bytes, no failure
  stream.SetPosition(500);
  EXPECT_EQ(stream.Read(out.data(), 5), 0);
  stream.SetPosition(0);
  EXPECT_EQ(stream.Read(out.data(), -1), 0);
}

TEST(ShiftedMemoryStream, WritesSplitAtTheHeadAndAreCutAtTheEnd) {
  Bytes head(14), data(6);
  TShiftedMemoryStream stream(head.data(), 14, data.data(), 6);
  Bytes in(20);
  std::iota(in.begin(), in.end(), 1);
  stream.SetPosition(12);
  EXPECT_EQ(stream.Write(in.data(), 5), 5);
  EXPECT_EQ(head[12], 1);
  EXPECT_EQ(head[13], 2);
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 3), (Bytes{3, 4, 5}));
  EXPECT_EQ(stream.Write(in.data(), 20), 3);  // only what is left
  stream.SetPosition(0);
  EXPECT_THROW(stream.WriteBuffer(in.data(), 21), EWriteError);
  EXPECT_THROW(stream.SetSize(30), EStreamError);
}

TEST(BigBitmapClipboard, SavesTheFileLayoutAfterTheFileHeaderAndLoadsItBack) {
  auto image = MakeImage(bbpf8bit, 100, 10, 1);
  std::uint16_t format = 0;
  TGlobalMemory data;
  TPalette palette;
  image->SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, CF_DIB);
  ASSERT_EQ(data.Size(), 2064u);  // 40 + 1024 + 100 x 10
  EXPECT_EQ(data.LockCount(), 0);
  EXPECT_TRUE(palette.IsNull());

  // The block is the saved file from offset 14 on.
  TMemoryStream file;
  image->SaveToStream(file);
  const Bytes bytes = BytesOf(data);
  ASSERT_EQ(file.GetSize(), 2064 + 14);
  EXPECT_EQ(std::memcmp(bytes.data(), file.Memory() + 14, bytes.size()), 0);

  TBigBitmap loaded;
  loaded.LoadFromClipboardFormat(CF_DIB, data, nullptr);
  EXPECT_EQ(data.LockCount(), 0);
  ExpectSameImage(loaded, *image);
}

TEST(BigBitmapClipboard, RoundTripsKeepEveryFormatOddWidthAndColourTable) {
  for (const TBBPixelFormat format : {bbpf1bit, bbpf4bit, bbpf8bit, bbpf24bit})
    for (const std::int32_t width : {1, 3, 5, 7, 362}) {
      auto image = MakeImage(format, width, 3, width);
      if (format == bbpf8bit && width == 7) {  // a short colour table travels as it is
        TLogPalette log;
        for (std::uint8_t i = 0; i < 16; ++i) log.palPalEntry.push_back(TPaletteEntry{i, 0, 255, 0});
        image->SetPalette(CreatePalette(log));
      }
      std::uint16_t format8 = 0;
      TGlobalMemory data;
      TPalette palette;
      image->SaveToClipboardFormat(format8, data, palette);
      TBigBitmap loaded;
      loaded.LoadFromClipboardFormat(format8, data, nullptr);
      SCOPED_TRACE(std::to_string(TBigBitmap::GetPixelBits(format)) + " bits, width " + std::to_string(width));
      ExpectSameImage(loaded, *image);
    }
}

TEST(BigBitmapClipboard, BlocksWithOtherHeadersLoadThroughTheirPixelOffset) {
  // Bit fields behind a 40-byte header, 16 bits: 2 x 1 pixels, red and blue (5-6-5).
  TGlobalMemory bitFields = BlockOf(PackedDib({.width = 2,
                                               .bitCount = 16,
                                               .compression = 3,
                                               .masks = {0xF800, 0x07E0, 0x001F},
                                               .pixels = {0x00, 0xF8, 0x1F, 0x00}}));
  TBigBitmap image;
  image.LoadFromClipboardFormat(CF_DIB, bitFields, nullptr);
  EXPECT_EQ(image.GetPixelFormat(), bbpf24bit);
  EXPECT_EQ(Bytes(image.GetScanline(0), image.GetScanline(0) + 6), (Bytes{0, 0, 255, 255, 0, 0}));

  // A 12-byte core header, 8 bits, with its 256 colour triples.
  Bytes core = {12, 0, 0, 0, 3, 0, 1, 0, 1, 0, 8, 0};
  for (int i = 0; i < 256; ++i) core.insert(core.end(), {std::uint8_t(i), 0, std::uint8_t(255 - i)});
  core.insert(core.end(), {7, 200, 9, 0});
  TGlobalMemory coreBlock = BlockOf(core);
  image.LoadFromClipboardFormat(CF_DIB, coreBlock, nullptr);
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetPixelFormat(), bbpf8bit);
  EXPECT_EQ(Bytes(image.GetScanline(0), image.GetScanline(0) + 3), (Bytes{7, 200, 9}));
  EXPECT_EQ(image.Bands()[0]->ColorTable()[200], (TRGBQuad{200, 0, 55, 0}));
}

TEST(BigBitmapClipboard, SavingAnEmptyBitmapGivesNoBlockAndAllocatesNothing) {
  TBigBitmap empty;
  std::uint16_t format = 0;
  TGlobalMemory data = TGlobalMemory::Allocate(3);
  TPalette palette;
  TGlobalMemoryFailure noMemory(true, true);
  empty.SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, CF_DIB);
  EXPECT_TRUE(data.IsNull());
}

TEST(BigBitmapClipboard, FailedLoadsRaiseTheirMessagesAndKeepTheOldImage) {
  const Bytes good = PackedDib({.width = 2, .height = 2, .colors = RampColors(256), .pixels = Bytes(8, 1)});
  Bytes announcesMore = good;
  announcesMore[0] = 124;  // a header longer than the whole block
  Bytes shortRows = good;
  shortRows.resize(good.size() - 3);
  struct Case {
    std::string name;
    std::uint16_t format;
    Bytes block;
    bool lockFails;
    std::string message;
  };
  const Case cases[] = {
      {"format 2", 2, good, false, "Invalid Clipbboard Data"},
      {"11 bytes", CF_DIB, Bytes(good.begin(), good.begin() + 11), false, "Invalid Clipbboard data"},
      {"no block", CF_DIB, Bytes(), false, "Invalid Clipbboard data"},
      {"lock fails", CF_DIB, good, true, "Invalid Clipbboard data"},
      {"bit count 3", CF_DIB, PackedDib({.bitCount = 3, .pixels = Bytes(4)}), false, "Invalid Clipbboard Data"},
      {"header beyond the block", CF_DIB, Bytes(announcesMore.begin(), announcesMore.begin() + 60), false,
       "MakeBitmapFileHeader: Data is shorter than its header"},
      {"rows cut short", CF_DIB, shortRows, false, "TBigBitmap.LoadFromStream: Pixel Data is too short"},
  };
  for (const Case& c : cases) {
    auto image = MakeImage(bbpf24bit, 5, 4, 3);
    auto before = MakeImage(bbpf24bit, 5, 4, 3);
    TGlobalMemory data = c.block.empty() ? TGlobalMemory() : BlockOf(c.block);
    {
      TGlobalMemoryFailure fail(false, c.lockFails);
      EXPECT_EQ(ErrorOf([&] { image->LoadFromClipboardFormat(c.format, data, nullptr); }), c.message) << c.name;
    }
    EXPECT_EQ(data.LockCount(), 0) << c.name;
    ExpectSameImage(*image, *before);
  }
}

TEST(BigBitmapClipboard, FailedSavesRaiseTheirMessagesAndLeaveNoBlock) {
  auto image = MakeImage(bbpf8bit, 10, 10, 4);
  for (const bool allocationFails : {true, false}) {
    std::uint16_t format = 0;
    TGlobalMemory data = TGlobalMemory::Allocate(5);
    TPalette palette;
    TGlobalMemoryFailure fail(allocationFails, !allocationFails);
    try {
      image->SaveToClipboardFormat(format, data, palette);
      ADD_FAILURE() << "no error";
    } catch (const EBigBitmapError& e) {
      EXPECT_STREQ(e.what(), allocationFails ? "Cannot Allocate Memory" : "Cannnot Lock Memory for CLipboard");
    }
    EXPECT_TRUE(data.IsNull());
  }
}

TEST(BigBitmapClipboard, CopyAndPasteThroughTheClipboardObject) {
  auto image = MakeImage(bbpf4bit, 33, 17, 5);
  TMemoryClipboard clipboard;
  clipboard.Assign(image.get());
  ASSERT_TRUE(clipboard.HasFormat(CF_DIB));
  TBigBitmap pasted;
  pasted.Assign(&clipboard);
  ExpectSameImage(pasted, *image);
  EXPECT_EQ(clipboard.OpenCount(), 0);

  // A clipboard whose block is bad, or that holds none: the error passes, the clipboard is
  // closed, the image stays.
  clipboard.SetAsHandle(CF_DIB, BlockOf(Bytes(11)));
  EXPECT_EQ(ErrorOf([&] { pasted.Assign(&clipboard); }), "Invalid Clipbboard data");
  clipboard.Clear();
  EXPECT_EQ(ErrorOf([&] { pasted.Assign(&clipboard); }), "Invalid Clipbboard data");
  EXPECT_EQ(clipboard.OpenCount(), 0);
  EXPECT_EQ(clipboard.Opens(), clipboard.Closes());
  ExpectSameImage(pasted, *image);

  // Copying an empty bitmap empties the clipboard.
  clipboard.Assign(image.get());
  TBigBitmap empty;
  clipboard.Assign(&empty);
  EXPECT_FALSE(clipboard.HasFormat(CF_DIB));
}

}  // namespace
