// tolvane's windows under a window manager, which frames them (title bar, borders) only once
// they are shown: the main window centred by its frame, and the map view's frame beside the main
// window's and the offset dialog's, its title bar over neither. Run on a virtual X server with
// openbox (scripts/with-window-manager); on a platform without frames the cases are skipped.

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "gridtool/ui/qt/main_form.h"
#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/ui/qt/opt_form.h"
#include "gridtool/ui/qt/test_support/ui_test_support.h"
#include "platform/qt/frame_centring.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using ui_testing::AnswerNextModal;

namespace {

// Twice the centre of a rectangle, so that odd sizes compare exactly.
QPoint DoubleCentre(const QRect& r) { return QPoint(r.left() + r.right(), r.top() + r.bottom()); }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Whether a window manager has framed the window: it has a title bar.
bool Framed(const QWidget& window) { return FrameMarginsOf(window).top() > 0; }

class WindowFrames : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "no window manager frames the windows on " << QGuiApplication::platformName().toStdString();
    WriteBytes(GetBaseMapFileName(maps.Path(), fcMalas, mtNormal, msFull), MakeMapFile(40, 24, RowStyle::Padded));
    form = std::make_unique<TForm1>(programFolder.File("tolvane"), maps.Path());
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(*form); })) << "the main window got no frame";
    // Placed again by its frame once that is known: the main window stands centred.
    const QRect area = form->screen()->availableGeometry();
    centred = QTest::qWaitFor(
        [&] { return (DoubleCentre(FrameGeometryOf(*form)) - DoubleCentre(area)).manhattanLength() <= 2; });
    QTest::mouseClick(form->MapBox(fcMalas, msFull), Qt::LeftButton);
  }

  // The view's frame stands inside its screen's work area and clear of these frames.
  static bool InPlace(const TMapViewForm& view, const std::vector<QRect>& frames) {
    const QRect frame = FrameGeometryOf(view);
    if (!view.screen()->availableGeometry().contains(frame)) return false;
    for (const QRect& other : frames)
      if (frame.intersects(other)) return false;
    return true;
  }

  // The view once the window manager has framed it and it stands in its place, or as it stands
  // after a few seconds.
  TMapViewForm* ViewInPlace(const std::vector<QRect>& frames) {
    // The outcome is checked by the caller, which says what it found.
    (void)QTest::qWaitFor([&] {
      const TMapViewForm* view = form->MapView();
      return view != nullptr && Framed(*view) && InPlace(*view, frames);
    });
    return form->MapView();
  }

  void ExpectInPlace(const TMapViewForm* view, const std::vector<QRect>& frames) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Framed(*view)) << "the view got no frame";
    const QRect frame = FrameGeometryOf(*view);
    EXPECT_TRUE(view->screen()->availableGeometry().contains(frame)) << Text(frame);
    for (const QRect& other : frames) EXPECT_FALSE(frame.intersects(other)) << Text(frame) << " over " << Text(other);
  }

  TempFolder programFolder, maps;
  std::unique_ptr<TForm1> form;
  bool centred = false;
};

}  // namespace

TEST_F(WindowFrames, TheMainWindowIsCentredByItsFrame) {
  EXPECT_TRUE(centred) << Text(FrameGeometryOf(*form)) << " on " << Text(form->screen()->availableGeometry());
}

// From a tick box the view opens beside the main window: its title bar leaves the status bar
// below the main window's client area in sight.
TEST_F(WindowFrames, TheMapViewFromATickBoxStandsClearOfTheMainWindowsFrame) {
  form->MapBoxViewAction(fcMalas, msFull)->trigger();
  const std::vector<QRect> frames{FrameGeometryOf(*form)};
  ExpectInPlace(ViewInPlace(frames), frames);
}

// From the offset dialog the view opens beside the dialog and the main window: its title bar
// leaves the dialog's Ok and Cancel in sight.
TEST_F(WindowFrames, TheMapViewFromTheOffsetDialogStandsClearOfItsFrameAndTheMainWindows) {
  bool answered = false;
  AnswerNextModal<TOptForm>([&](TOptForm* dialog) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Framed(*dialog); })) << "the dialog got no frame";
    dialog->MapBtn->click();
    const std::vector<QRect> frames{FrameGeometryOf(*form), FrameGeometryOf(*dialog)};
    ExpectInPlace(ViewInPlace(frames), frames);
    answered = true;
    dialog->reject();
  });
  form->OptAct->trigger();
  EXPECT_TRUE(answered);
}
