#include "gridtool/ui/qt/map_view_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "gridtool/maps/sample_maps.h"
#include "gridtool/ui/qt/status_bar.h"
#include "gridtool/ui/qt/test_support/ui_test_support.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

class MapViewFormTest : public ::testing::Test {
 protected:
  MapViewFormTest() {
    WriteSampleMap(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msHalf), 320, 256, mtNormal, 3);
    WriteSampleMap(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msQuarter), 160, 128, mtNormal, 3);
    CheckBaseMaps(folder.Path(), mtNormal, boxes);
    form.resize(500, 400);
    form.show();
    form.ShowMaps(AvailableMaps(folder.Path(), mtNormal, boxes), 0);
    QApplication::processEvents();
  }
  QString ZoomText() const { return form.StsBar->PanelText(1); }
  QString PointText() const { return form.StsBar->PanelText(0); }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, at, form.Picture->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(form.Picture, &event);
  }

  TempFolder folder;
  TMapBoxArray boxes;
  TMapViewForm form;
};

}  // namespace

TEST_F(MapViewFormTest, WindowListAndStatusBar) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gridプレビュー"));
  EXPECT_FALSE(form.testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(form.parentWidget(), nullptr);
  ASSERT_EQ(form.MapCBox->count(), 2);
  EXPECT_EQ(form.MapCBox->itemText(0), QStringLiteral("マラス 1/2"));
  EXPECT_EQ(form.MapCBox->itemText(1), QStringLiteral("マラス 1/4"));
  EXPECT_EQ(form.MapCBox->currentIndex(), 0);
  EXPECT_TRUE(form.Picture->hasFocus() || !QApplication::activeWindow());
  EXPECT_EQ(form.View().Viewport().WindowWidth(), form.Picture->width());
  EXPECT_TRUE(ZoomText().endsWith(QLatin1Char('%')));
  EXPECT_EQ(form.OffsetLB->text(), QStringLiteral("通常通りにGridを描画します"));
  form.View().SetOffset(2, -1);
  EXPECT_EQ(form.OffsetLB->text(), QStringLiteral("南に2dot,西に1dotずらしてGridを描画します"));

  // The drop-down's choice is loaded.
  form.MapCBox->setCurrentIndex(1);
  emit form.MapCBox->activated(1);
  EXPECT_EQ(form.View().Preview().MapWidth(), 160);
}

TEST_F(MapViewFormTest, PicturePaintsTheViewsSurface) {
  const QImage painted = form.Picture->grab().toImage();
  TWindowSurface& surface = form.View().Surface();
  ASSERT_EQ(painted.width(), surface.Width());
  for (const QPoint p : {QPoint(0, 0), QPoint(painted.width() / 2, painted.height() / 2),
                         QPoint(painted.width() - 1, painted.height() - 1), QPoint(13, painted.height() - 7)}) {
    const TColor colour = surface.Pixel(p.x(), p.y());
    EXPECT_EQ(painted.pixelColor(p), QColor(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16))
        << p.x() << ", " << p.y();
  }
}

TEST_F(MapViewFormTest, KeysZoomAndPan) {
  QTest::keyClick(form.Picture, Qt::Key_1);
  EXPECT_EQ(ZoomText(), QStringLiteral("100%"));
  QTest::keyClick(form.Picture, Qt::Key_Plus);
  EXPECT_EQ(ZoomText(), QStringLiteral("200%"));
  QTest::keyClick(form.Picture, Qt::Key_Minus);
  EXPECT_EQ(ZoomText(), QStringLiteral("100%"));
  QTest::keyClick(form.Picture, Qt::Key_Equal);
  EXPECT_EQ(ZoomText(), QStringLiteral("200%"));
  const TRect before = form.View().Viewport().MapRect();
  QTest::keyClick(form.Picture, Qt::Key_Right);
  QTest::keyClick(form.Picture, Qt::Key_Down);
  EXPECT_LT(form.View().Viewport().MapRect().Left, before.Left);
  EXPECT_LT(form.View().Viewport().MapRect().Top, before.Top);
  QTest::keyClick(form.Picture, Qt::Key_0);
  EXPECT_TRUE(form.View().Viewport().Fitted());
}

TEST_F(MapViewFormTest, WheelZoomsAboutThePointerAndDragPans) {
  QTest::keyClick(form.Picture, Qt::Key_1);
  QTest::keyClick(form.Picture, Qt::Key_Plus);  // 640 x 512, larger than the picture
  const QPoint at = form.Picture->rect().center() + QPoint(20, 10);
  Mouse(QEvent::MouseMove, at, Qt::NoButton);
  const QString under = PointText();
  EXPECT_TRUE(under.startsWith(QStringLiteral("x "))) << under.toStdString();
  QWheelEvent wheel(at, form.Picture->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(form.Picture, &wheel);
  EXPECT_EQ(ZoomText(), QStringLiteral("300%"));
  EXPECT_EQ(PointText(), under);

  const TRect before = form.View().Viewport().MapRect();
  Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, at - QPoint(30, 20), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, at - QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, at, Qt::NoButton);
  EXPECT_EQ(form.View().Viewport().MapRect().Left, before.Left - 30);
  EXPECT_EQ(form.View().Viewport().MapRect().Top, before.Top - 20);
}

TEST_F(MapViewFormTest, UnreadableMapIsReportedAndTheMapShownStays) {
  WriteBytes(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msQuarter), Bytes{'B', 'M'});
  QString reported;
  ui_testing::AnswerNextModal<QMessageBox>([&reported](QMessageBox* box) {
    reported = box->text();
    box->close();
  });
  emit form.MapCBox->activated(1);
  // The failure's own text first, then the file and the reason.
  const std::string map = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msQuarter);
  EXPECT_EQ(reported.toStdString(), "Stream read error\n\"" + map + "\": the file ends after 2 bytes");
  EXPECT_EQ(form.MapCBox->currentIndex(), 0);
  EXPECT_EQ(form.View().Preview().MapWidth(), 320);
}

// A handler of the picture that fails (a surface too large to make) ends in an error box titled
// with the program's name, not in the toolkit's event dispatch; the view goes on.
TEST_F(MapViewFormTest, AFailingHandlerOfThePictureIsReportedAndTheViewGoesOn) {
  QString title, reported;
  ui_testing::AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    reported = box->text();
    box->close();
  });
  const QSize shown = form.Picture->size();
  form.Picture->resize(30000, 20000);  // 2.4 GB of 32-bit pixels: more than one bitmap may hold
  EXPECT_EQ(reported, QStringLiteral("TBitmap: image too large"));
  EXPECT_EQ(title, QCoreApplication::applicationName());
  form.Picture->resize(shown);
  EXPECT_EQ(form.View().Viewport().WindowWidth(), shown.width());
  QTest::keyClick(form.Picture, Qt::Key_1);
  EXPECT_EQ(ZoomText(), QStringLiteral("100%"));
}

TEST_F(MapViewFormTest, AMessageGetsTheRoomItNeedsInTheStatusBar) {
  const int pointWidth = form.StsBar->PanelWidth(0);
  form.ShowMaps({}, -1);
  QApplication::processEvents();
  EXPECT_EQ(PointText(), QString::fromUtf8(kNoMapText));
  EXPECT_GE(form.StsBar->PanelWidth(0), form.StsBar->PanelWidthFor(QString::fromUtf8(kNoMapText)));
  EXPECT_GE(form.StsBar->PanelWidth(0), pointWidth);
  // A map point takes the cell's own width again.
  form.ShowMaps(AvailableMaps(folder.Path(), mtNormal, boxes), 0);
  QApplication::processEvents();
  EXPECT_EQ(form.StsBar->PanelWidth(0), pointWidth);
}
