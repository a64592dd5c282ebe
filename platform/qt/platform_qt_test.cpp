// The Qt bindings under the offscreen platform: a widget painting a window surface, and the
// system clipboard carrying packed DIBs as BMP files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/clipboard/packed_dib.h"
#include "platform/graphics/window_surface.h"
#include "platform/os/exceptions.h"
#include "platform/qt/stop_request_notifier.h"
#include "platform/qt/surface_image.h"
#include "platform/qt/system_clipboard.h"
#include "platform/streams/little_endian.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// SIGTERM and SIGHUP reach the event loop as one StopRequested each, and end the process no more.
TEST(StopRequestNotifier, DeliversTheSignalsThroughTheEventLoop) {
  TStopRequestNotifier notifier;
  int requests = 0;
  QObject::connect(&notifier, &TStopRequestNotifier::StopRequested, [&] { ++requests; });
  const auto waitFor = [&](int count) {
    for (int i = 0; i < 500 && requests < count; ++i) QTest::qWait(10);
    return requests;
  };
  std::raise(SIGTERM);
  EXPECT_EQ(requests, 0);  // nothing is done inside the signal handler
  EXPECT_EQ(waitFor(1), 1);
  std::raise(SIGHUP);
  EXPECT_EQ(waitFor(2), 2);
}

// What a window's paintEvent does with its surface.
class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(TWindowSurface& surface) : surface_(surface) { resize(surface.Width(), surface.Height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintSurface(painter, QPoint(0, 0), surface_.Bitmap());
  }

 private:
  TWindowSurface& surface_;
};

QRgb ToQRgb(TColor c) {
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c >> 16));
}

TEST(SurfaceImage, AWidgetPaintsTheSurfaceTheRightWayUpWithoutACopy) {
  TWindowSurface surface(7, 5);
  TCanvas& canvas = surface.Canvas();
  canvas.Brush().Color = 0x0000FF;  // red top row
  canvas.FillRect(Rect(0, 0, 7, 1));
  canvas.Brush().Color = 0xFF0000;  // blue left column below it
  canvas.FillRect(Rect(0, 1, 1, 5));
  canvas.Brush().Color = 0x00FF00;  // one green pixel
  canvas.FillRect(Rect(5, 3, 6, 4));

  const QImage stored = StoredRowsImage(surface.Bitmap());
  EXPECT_EQ(stored.constBits(), surface.Bitmap().Bits());
  EXPECT_EQ(stored.format(), QImage::Format_RGB32);

  SurfaceWidget widget(surface);
  const QImage painted = widget.grab().toImage();
  ASSERT_EQ(painted.width(), 7);
  ASSERT_EQ(painted.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(painted.pixel(x, y), ToQRgb(surface.Pixel(x, y))) << x << "," << y;
  EXPECT_EQ(painted.pixel(5, 3), qRgb(0, 255, 0));
  EXPECT_EQ(painted.pixel(3, 0), qRgb(255, 0, 0));

  TBitmap notASurface;
  notASurface.SetSize(2, 2);  // 24 bits
  EXPECT_THROW(StoredRowsImage(notASurface), EInvalidGraphic);
}

// A packed DIB of 2 x 2 24-bit pixels: bottom row blue, green; top row red, white.
Bytes PackedDib() {
  Bytes b(40 + 16, 0);
  PutU32(b.data(), 40);
  PutU32(b.data() + 4, 2);
  PutU32(b.data() + 8, 2);
  PutU16(b.data() + 12, 1);
  PutU16(b.data() + 14, 24);
  const std::uint8_t rows[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  std::memcpy(b.data() + 40, rows, 16);
  return b;
}

TGlobalMemory BlockOf(const Bytes& bytes) {
  TGlobalMemory block = TGlobalMemory::Allocate(bytes.size());
  std::memcpy(block.Lock(), bytes.data(), bytes.size());
  block.Unlock();
  return block;
}

Bytes BytesOf(TGlobalMemory& block) {
  const std::uint8_t* p = block.Lock();
  Bytes bytes(p, p + block.Size());
  block.Unlock();
  return bytes;
}

TEST(SystemClipboard, CarriesThePackedDibAsABmpFileOtherProgramsCanRead) {
  TSystemClipboard clipboard;
  clipboard.SetAsHandle(CF_DIB, BlockOf(PackedDib()));

  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  const QByteArray file = mime->data("image/bmp");
  ASSERT_EQ(file.size(), 14 + 56);
  EXPECT_EQ(file.left(2), QByteArray("BM"));
  EXPECT_EQ(GetU32(reinterpret_cast<const std::uint8_t*>(file.constData()) + 10), 54u);
  const QImage image = QImage::fromData(file, "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));

  clipboard.Open();
  ASSERT_TRUE(clipboard.HasFormat(CF_DIB));
  TGlobalMemory* block = clipboard.GetAsHandle(CF_DIB);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(BytesOf(*block), PackedDib());
  clipboard.Close();
}

TEST(SystemClipboard, AnotherProgramsImageIsOfferedAsAPackedDib) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  image.setPixel(2, 1, qRgb(200, 100, 50));
  QGuiApplication::clipboard()->setImage(image);

  TSystemClipboard clipboard;
  clipboard.Open();
  TGlobalMemory* block = clipboard.GetAsHandle(CF_DIB);
  ASSERT_NE(block, nullptr);
  const Bytes dib = BytesOf(*block);
  clipboard.Close();
  std::uint8_t header[kBitmapFileHeaderSize];
  MakeBitmapFileHeader(dib.data(), dib.size(), header);
  QByteArray file(reinterpret_cast<const char*>(header), kBitmapFileHeaderSize);
  file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
  const QImage back = QImage::fromData(file, "BMP");
  ASSERT_EQ(back.size(), QSize(3, 2));
  EXPECT_EQ(back.pixel(2, 1), qRgb(200, 100, 50));
  EXPECT_EQ(back.pixel(0, 0), qRgb(10, 20, 30));
}

TEST(SystemClipboard, OtherFormatsTravelAsRawBytesAndClearEmpties) {
  TSystemClipboard clipboard;
  clipboard.Open();
  clipboard.SetAsHandle(CF_DIB, BlockOf(PackedDib()));
  clipboard.SetAsHandle(2, BlockOf(Bytes{1, 2, 3}));  // same session: both stay
  clipboard.Close();
  EXPECT_TRUE(clipboard.HasFormat(CF_DIB));
  clipboard.Open();
  TGlobalMemory* raw = clipboard.GetAsHandle(2);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(BytesOf(*raw), (Bytes{1, 2, 3}));
  clipboard.Close();
  clipboard.Clear();
  EXPECT_FALSE(clipboard.HasFormat(CF_DIB));
  EXPECT_FALSE(clipboard.HasFormat(2));
  EXPECT_EQ(clipboard.GetAsHandle(CF_DIB), nullptr);
  // A block that is no packed DIB is refused before it reaches the clipboard.
  EXPECT_THROW(clipboard.SetAsHandle(CF_DIB, BlockOf(Bytes{40, 0, 0})), EInvalidGraphic);
}

}  // namespace

// The application object lives on main's stack so that it goes before Qt's own globals.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
