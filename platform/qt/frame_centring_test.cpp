// Centring windows by their frame, as arithmetic and on the offscreen platform.

#include "platform/qt/frame_centring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// Twice the centre of a rectangle, so that odd sizes compare exactly.
QPoint DoubleCentre(const QRect& r) { return QPoint(r.left() + r.right(), r.top() + r.bottom()); }

void ExpectCentredOn(const QRect& frame, const QRect& area) {
  const QPoint off = DoubleCentre(frame) - DoubleCentre(area);
  EXPECT_LE(std::abs(off.x()), 1) << "frame " << frame.x() << "," << frame.y() << " area " << area.x() << ","
                                  << area.y();
  EXPECT_LE(std::abs(off.y()), 1) << "frame " << frame.x() << "," << frame.y() << " area " << area.x() << ","
                                  << area.y();
}

TEST(CentredFramePosition, PutsTheWholeFrameInTheMiddle) {
  const struct {
    QRect area;
    QSize client;
    QMargins frame;
  } cases[] = {
      {QRect(0, 0, 1024, 768), QSize(318, 186), QMargins()},
      {QRect(0, 0, 1024, 768), QSize(318, 186), QMargins(4, 24, 4, 4)},    // a title bar on top
      {QRect(0, 30, 1024, 738), QSize(270, 158), QMargins(1, 29, 1, 1)},   // a panel above the work area
      {QRect(200, 150, 326, 214), QSize(254, 79), QMargins(4, 24, 4, 4)},  // a dialog on its owner's frame
      {QRect(-1280, 0, 1280, 1024), QSize(272, 264), QMargins(3, 21, 5, 7)},
  };
  for (const auto& c : cases) {
    const QPoint topLeft = CentredFramePosition(c.area, c.client, c.frame);
    const QRect frame(topLeft, c.client.grownBy(c.frame));
    ExpectCentredOn(frame, c.area);
  }
  // Centring the client area instead would put this frame half its title bar low.
  EXPECT_EQ(CentredFramePosition(QRect(0, 0, 1024, 768), QSize(318, 186), QMargins(4, 24, 4, 4)), QPoint(349, 277));
}

TEST(CentreFrameWhenShown, AWindowOnItsScreenAndADialogOnItsOwnersFrame) {
  QWidget window;
  window.setFixedSize(318, 186);
  CentreFrameWhenShown(window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ExpectCentredOn(window.frameGeometry(), window.screen()->availableGeometry());

  window.move(40, 30);  // the user moves the owner
  QCoreApplication::processEvents();
  QDialog dialog(&window);
  dialog.setFixedSize(254, 79);
  CentreFrameWhenShown(dialog);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ExpectCentredOn(dialog.frameGeometry(), window.frameGeometry());

  // Shown again, the window stays where it is.
  window.hide();
  window.move(10, 10);
  window.show();
  EXPECT_EQ(window.pos(), QPoint(10, 10));
}

TEST(PlaceFrameWhenShown, TheFrameGoesWhereThePlacementPutsItWithItsSize) {
  QWidget window;
  window.resize(500, 400);
  QMargins seen(-1, -1, -1, -1);
  PlaceFrameWhenShown(window, [&](const QMargins& frame) {
    seen = frame;
    return QRect(QPoint(30, 20), QSize(300, 200).grownBy(frame));
  });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(seen, FrameMarginsOf(window));
  EXPECT_EQ(window.frameGeometry(), QRect(QPoint(30, 20), QSize(300, 200).grownBy(seen)));
  EXPECT_EQ(window.size(), QSize(300, 200));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
