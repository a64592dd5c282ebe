// A folder argument that names nothing is said so in a message box before the window starts.

#include "platform/qt/folder_argument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/test_support/temp_folder.h"

namespace {

const TFolderArgumentWords kWords{"the folder of the maps", "so no map can be found there"};

struct TShownBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int count = 0;
};

// Runs report; every message box it shows is noted and closed.
TShownBox BoxesOf(const std::function<void()>& report) {
  TShownBox shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = {box->windowTitle(), box->text(), box->icon(), shown.count + 1};
      box->done(QMessageBox::Ok);
    }
  });
  watch.start(10);
  report();
  watch.stop();
  return shown;
}

TEST(ReportMissingFolder, AMessageBoxNamesTheFolderThatIsNotThere) {
  testing_support::TempFolder folder;
  QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
  const std::string uoam = folder.File("uoam");
  const TShownBox missing = BoxesOf([&] { ReportMissingFolder(uoam, kWords); });
  EXPECT_EQ(missing.count, 1);
  EXPECT_EQ(missing.title, QStringLiteral("tolvane"));
  EXPECT_EQ(missing.icon, QMessageBox::Warning);
  EXPECT_EQ(missing.text.toStdString(), "\"" + uoam + "\": no such folder, so no map can be found there");
  EXPECT_EQ(BoxesOf([&] { ReportMissingFolder(folder.Path(), kWords); }).count, 0);
  EXPECT_EQ(BoxesOf([&] { ReportMissingFolder("", kWords); }).count, 0);
}

}  // namespace
