#include "gridtool/ui/browse_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include "gridtool/ui/qt/test_support/ui_test_support.h"
#include "platform/qt/folder_dialog.h"
#include "platform/test_support/temp_folder.h"

using ui_testing::AnswerNextModal;

TEST(BrowseFolder, PreselectsTheInitialFolderAndReturnsTheChoice) {
  testing_support::TempFolder root;
  QDir(QString::fromStdString(root.Path())).mkpath(QStringLiteral("maps/old"));
  const std::string start = root.File("maps");
  const std::string pick = root.File("maps/old");

  TBrowseFolder picker([](const std::string& title, const std::string& initialFolder, std::string& chosen) {
    return BrowseForFolder(nullptr, title, initialFolder, chosen);
  });
  picker.Title = "UOAMのマップのあるフォルダを選択";
  picker.InitialFolder = start;
  QString title, shownFolder;
  AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    shownFolder = dialog->directory().absolutePath();
    dialog->setDirectory(QString::fromStdString(pick));
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, through the public slot
  });
  ASSERT_TRUE(picker.Execute());
  EXPECT_EQ(title, QStringLiteral("UOAMのマップのあるフォルダを選択"));
  EXPECT_EQ(shownFolder, QString::fromStdString(start));
  EXPECT_EQ(picker.Folder, pick);  // no trailing separator

  // Cancelled: false, Folder empty, and Choose leaves the caller's folder alone.
  AnswerNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  std::string chosen = "unchanged";
  EXPECT_FALSE(picker.Choose(pick, chosen));
  EXPECT_EQ(picker.InitialFolder, pick);
  EXPECT_TRUE(picker.Folder.empty());
  EXPECT_EQ(chosen, "unchanged");
}
