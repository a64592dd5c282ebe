// Copy and paste of big bitmaps through the system clipboard, under the offscreen platform.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/palette.h"
#include "platform/qt/system_clipboard.h"

namespace {

TEST(BigBitmapSystemClipboard, CopyAndPasteKeepPixelsSizesAndColourTable) {
  TBigBitmap image;
  image.SetWidth(101);
  image.SetHeight(9);
  TLogPalette log;
  for (int i = 0; i < 256; ++i)
    log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2),
                                            static_cast<std::uint8_t>(255 - i), 0});
  image.SetPalette(CreatePalette(log));
  for (std::int32_t y = 0; y < 9; ++y)
    for (std::int32_t x = 0; x < 101; ++x) image.GetScanline(y)[x] = static_cast<std::uint8_t>(x * 3 + y);

  TSystemClipboard clipboard;
  clipboard.Assign(&image);
  // Other programs see a BMP file of the image.
  const QImage seen = QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/bmp"), "BMP");
  ASSERT_EQ(seen.size(), QSize(101, 9));
  EXPECT_EQ(seen.pixel(7, 2), qRgb(23, 11, 232));  // index 7 * 3 + 2

  TBigBitmap pasted;
  pasted.Assign(&clipboard);
  ASSERT_EQ(pasted.GetWidth(), 101);
  ASSERT_EQ(pasted.GetHeight(), 9);
  ASSERT_EQ(pasted.GetPixelFormat(), bbpf8bit);
  for (std::int32_t y = 0; y < 9; ++y) ASSERT_EQ(std::memcmp(pasted.GetScanline(y), image.GetScanline(y), 101), 0);
  ASSERT_EQ(pasted.Bands()[0]->ColorCount(), 256);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(pasted.Bands()[0]->ColorTable()[i], image.Bands()[0]->ColorTable()[i]);
  EXPECT_EQ(clipboard.OpenCount(), 0);
}

TEST(BigBitmapSystemClipboard, PastingWithoutAnImageRaisesAndKeepsTheOldOne) {
  QGuiApplication::clipboard()->setText("no picture");
  TBigBitmap image;
  image.SetWidth(3);
  image.SetHeight(2);
  TSystemClipboard clipboard;
  try {
    image.Assign(&clipboard);
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Invalid Clipbboard data");
  }
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(clipboard.OpenCount(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
