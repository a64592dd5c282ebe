// Conformance: every good image of the BMP suite loads to its reference decode, and
// every questionable or bad one either loads or fails with an exception of ours.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bigbitmap/big_bitmap.h"

namespace fs = std::filesystem;

namespace {

std::string SuiteFolder() {
  if (const char* env = std::getenv("VARKEL_BMPSUITE")) return env;
  return VARKEL_BMPSUITE_DIR;
}

std::vector<fs::path> ImagesOf(const std::string& group) {
  std::vector<fs::path> images;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(SuiteFolder()) / "images" / group, error))
    if (entry.path().extension() == ".bmp") images.push_back(entry.path());
  std::sort(images.begin(), images.end());
  return images;
}

// Red, green, blue of image pixel (x, y) of a loaded big bitmap.
QRgb PixelOf(TBigBitmap& bitmap, int x, int y) {
  const std::uint8_t* row = bitmap.GetScanline(y);
  if (bitmap.GetPixelFormat() == bbpf24bit) return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  int index = 0;
  switch (bitmap.GetPixelFormat()) {
    case bbpf1bit: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    case bbpf4bit: index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F; break;
    default: index = row[x]; break;
  }
  const TBitmap& band = *bitmap.Bands()[0];
  if (index >= band.ColorCount()) return qRgb(0, 0, 0);
  const TRGBQuad q = band.ColorTable()[index];
  return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

class BmpSuite : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(SuiteFolder()) / "images"))
      GTEST_SKIP() << "BMP suite not found at " << SuiteFolder() << " (set VARKEL_BMPSUITE)";
  }
};

TEST_F(BmpSuite, GoodImagesLoadToTheirReferences) {
  QFile manifestFile(QString::fromStdString((fs::path(SuiteFolder()) / "manifest.json").string()));
  ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
  const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
  const std::vector<fs::path> images = ImagesOf("g");
  ASSERT_FALSE(images.empty());
  for (const fs::path& image : images) {
    const std::string name = image.stem().string();
    SCOPED_TRACE(name);
    const QJsonObject entry = manifest.value(QString::fromStdString("g/" + name)).toObject();
    const int tolerance = entry.value("tol").toInt();
    const QImage reference(QString::fromStdString((fs::path(SuiteFolder()) / "ref" / "g" / (name + ".png")).string()));
    ASSERT_FALSE(reference.isNull());

    TBigBitmap bitmap;
    ASSERT_NO_THROW(bitmap.LoadFromFile(image.string()));
    ASSERT_EQ(bitmap.GetWidth(), reference.width());
    ASSERT_EQ(bitmap.GetHeight(), reference.height());
    int mismatches = 0;
    for (int y = 0; y < reference.height() && mismatches < 5; ++y) {
      for (int x = 0; x < reference.width() && mismatches < 5; ++x) {
        const QRgb got = PixelOf(bitmap, x, y);
        const QRgb want = reference.pixel(x, y);
        if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance ||
            std::abs(qBlue(got) - qBlue(want)) > tolerance) {
          ++mismatches;
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << (got & 0xFFFFFF) << " not "
                        << (want & 0xFFFFFF);
        }
      }
    }
  }
}

TEST_F(BmpSuite, QuestionableAndBadImagesLoadOrFailCleanly) {
  for (const std::string group : {"q", "b"}) {
    for (const fs::path& image : ImagesOf(group)) {
      SCOPED_TRACE(image.string());
      TBigBitmap bitmap;
      try {
        bitmap.LoadFromFile(image.string());
        // A loaded image is consistent: every row is reachable and it saves again.
        bitmap.GetScanline(bitmap.GetHeight() - 1);
        TBigBitmap copy;
        copy.Assign(&bitmap);
      } catch (const Exception&) {
        // refused with one of our errors: fine
      }
    }
  }
}

}  // namespace
