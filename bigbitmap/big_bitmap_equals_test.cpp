// TBigBitmap::Equals, and the big bitmap as a form's binary property (DefineProperties,
// WriteData, ReadData through TPropertyWriter and TPropertyReader).

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/palette.h"
#include "platform/os/exceptions.h"
#include "platform/streams/filer.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/memory_stream.h"

namespace {

// Random bytes in every row, padding included; an indexed bitmap gets a palette of its own.
std::unique_ptr<TBigBitmap> MakeImage(TBBPixelFormat format, std::int32_t width, std::int32_t height,
                                      std::uint32_t seed = 1) {
  auto image = std::make_unique<TBigBitmap>();
  image->SetPixelFormat(format);
  image->SetWidth(width);
  image->SetHeight(height);
  const int bits = TBigBitmap::GetPixelBits(format);
  if (bits <= 8) {
    TLogPalette log;
    for (int i = 0; i < (1 << bits); ++i)
      log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), 9, 0});
    image->SetPalette(CreatePalette(log));
  }
  std::mt19937 random(seed);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image->GetScanline(y);
    for (std::int64_t i = 0; i < image->RowBytes(); ++i) row[i] = static_cast<std::uint8_t>(random());
  }
  return image;
}

std::unique_ptr<TBigBitmap> CopyOf(TBigBitmap& image) {
  auto copy = std::make_unique<TBigBitmap>();
  copy->Assign(&image);
  return copy;
}

TEST(BigBitmapEquals, TrueForTheSamePictureHoweverItWasMade) {
  // 7167 pixels at 24 bits: rows of 21501 bytes and 3 of padding, bands of 390 and 10 rows.
  auto picture = MakeImage(bbpf24bit, 7167, 400);
  ASSERT_EQ(picture->Bands().size(), 2u);
  auto copy = CopyOf(*picture);
  EXPECT_TRUE(picture->Equals(copy.get()));
  EXPECT_TRUE(picture->Equals(picture.get()));

  TMemoryStream stream;
  picture->SaveToStream(stream);
  stream.SetPosition(0);
  TBigBitmap loaded;
  loaded.LoadFromStream(stream);
  EXPECT_TRUE(loaded.Equals(picture.get()));
  EXPECT_TRUE(picture->Equals(&loaded));

  // No picture at all: both write nothing.
  TBigBitmap empty8, empty24;
  empty24.SetPixelFormat(bbpf24bit);
  EXPECT_TRUE(empty8.Equals(&empty24));
}

TEST(BigBitmapEquals, FalseForAnyDifferenceInWhatWouldBeSaved) {
  auto picture = MakeImage(bbpf24bit, 7167, 400);
  auto indexed = MakeImage(bbpf8bit, 300, 20);
  struct Case {
    const char* name;
    TBigBitmap* original;
    std::function<std::unique_ptr<TBigBitmap>(TBigBitmap&)> change;
  };
  const Case cases[] = {
      {"a pixel in the last band", picture.get(),
       [](TBigBitmap& p) {
         auto c = CopyOf(p);
         c->GetScanline(399)[21500] ^= 0x10;
         return c;
       }},
      {"a padding byte", picture.get(),
       [](TBigBitmap& p) {
         auto c = CopyOf(p);
         c->GetScanline(17)[21502] ^= 1;
         return c;
       }},
      {"one row fewer", picture.get(),
       [](TBigBitmap& p) {
         auto c = MakeImage(bbpf24bit, 7167, 399);
         for (std::int32_t y = 0; y < 399; ++y) std::memcpy(c->GetScanline(y), p.GetScanline(y), 21504);
         return c;
       }},
      {"a colour-table entry", indexed.get(),
       [](TBigBitmap& p) {
         auto c = CopyOf(p);
         TLogPalette log;
         for (int i = 0; i < 256; ++i)
           log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                                   static_cast<std::uint8_t>(i == 200 ? 10 : 9), 0});
         c->SetPalette(CreatePalette(log));
         return c;
       }},
      {"a shorter colour table", indexed.get(),
       [](TBigBitmap& p) {
         auto c = CopyOf(p);
         TLogPalette log;
         for (int i = 0; i < 255; ++i)
           log.palPalEntry.push_back(
               TPaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), 9, 0});
         c->SetPalette(CreatePalette(log));
         return c;
       }},
      {"another format with rows of as many bytes", indexed.get(),
       [](TBigBitmap& p) {
         // 4-bit rows of 600 pixels hold as many bytes as 8-bit rows of 300.
         auto c = MakeImage(bbpf4bit, 600, 20);
         for (std::int32_t y = 0; y < 20; ++y) std::memcpy(c->GetScanline(y), p.GetScanline(y), 300);
         return c;
       }},
      {"an empty bitmap", indexed.get(), [](TBigBitmap&) { return std::make_unique<TBigBitmap>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto changed = c.change(*c.original);
    EXPECT_FALSE(c.original->Equals(changed.get()));
    EXPECT_FALSE(changed->Equals(c.original));
  }

  EXPECT_FALSE(indexed->Equals(nullptr));
  TBitmap platformBitmap;  // the same picture in another class
  platformBitmap.Assign(indexed.get());
  ASSERT_EQ(platformBitmap.GetWidth(), 300);
  EXPECT_FALSE(indexed->Equals(&platformBitmap));
}

TEST(BigBitmapStreaming, WriteDataReadsBackEqualThroughReadData) {
  // 8-bit rows of 7168 pixels: bands of 1170 and 130 rows.
  auto picture = MakeImage(bbpf8bit, 7168, 1300);
  TMemoryStream stream;
  TPropertyWriter(stream).WriteProperties(*picture);
  stream.SetPosition(0);
  auto loaded = MakeImage(bbpf24bit, 30, 20, 2);  // another picture first: replaced whole
  TPropertyReader(stream).ReadProperties(*loaded);
  EXPECT_TRUE(loaded->Equals(picture.get()));
  EXPECT_EQ(stream.GetPosition(), stream.GetSize());

  // Against an equal ancestor nothing is written; against another one, the picture.
  TMemoryStream againstSame;
  auto same = CopyOf(*picture);
  TPropertyWriter(againstSame, same.get()).WriteProperties(*picture);
  EXPECT_EQ(againstSame.GetSize(), 1);
  TMemoryStream againstOther;
  TPropertyWriter(againstOther, loaded.get()).WriteProperties(*MakeImage(bbpf8bit, 5, 5));
  EXPECT_GT(againstOther.GetSize(), 1);
}

TEST(BigBitmapStreaming, AnEmptyBitmapWrittenAgainstAPictureReadsBackEmpty) {
  auto ancestor = MakeImage(bbpf8bit, 40, 30);
  TBigBitmap empty;
  TMemoryStream stream;
  TPropertyWriter(stream, ancestor.get()).WriteProperties(empty);
  ASSERT_GT(stream.GetSize(), 1) << "the empty picture differs from the ancestor's";
  stream.SetPosition(0);
  auto loaded = CopyOf(*ancestor);  // an inherited form starts from the ancestor's picture
  TPropertyReader(stream).ReadProperties(*loaded);
  EXPECT_TRUE(loaded->GetEmpty());
  EXPECT_TRUE(loaded->Equals(&empty));
}

TEST(BigBitmapStreaming, ABlockCutShortIsRefusedEvenWithBytesAfterIt) {
  auto picture = MakeImage(bbpf8bit, 64, 16);
  TMemoryStream image;
  picture->SaveToStream(image);
  const auto cut = static_cast<std::uint32_t>(image.GetSize() - 64);  // the last row missing
  TMemoryStream stream;
  const std::uint8_t head[] = {4, 'D', 'a', 't', 'a', 0x0A};
  stream.WriteBuffer(head, sizeof head);
  std::uint8_t length[4];
  PutU32(length, cut);
  stream.WriteBuffer(length, 4);
  stream.WriteBuffer(image.Memory(), cut);
  const std::vector<std::uint8_t> after(4096, 0);  // an end of the list and more: not the block's
  stream.WriteBuffer(after.data(), static_cast<std::int64_t>(after.size()));
  stream.SetPosition(0);

  auto kept = MakeImage(bbpf24bit, 10, 10, 3);
  auto original = CopyOf(*kept);
  EXPECT_THROW(TPropertyReader(stream).ReadProperties(*kept), EReadError);
  EXPECT_TRUE(kept->Equals(original.get()));
}

}  // namespace
