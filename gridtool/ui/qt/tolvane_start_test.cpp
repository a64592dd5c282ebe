// tolvane at start: where no font can show its window's Japanese texts, and on a folder that is not there.

#include <gtest/gtest.h>

#include "platform/qt/font_check.h"
#include "platform/qt/test_support/fontless_run.h"
#include "platform/test_support/temp_folder.h"

namespace {

// The Japanese window, whatever the language of the environment the tests run in.
TEST(TolvaneStart, NamesTheFontPackageWhenNoFontCanShowTheTexts) {
  const QStringList japanese{QStringLiteral("--lang"), QStringLiteral("ja")};
  const QString err = testing_support::StandardErrorWithoutFonts(QStringLiteral(TOLVANE_PATH), japanese,
                                                                 QLatin1String(JapaneseFontPackage));
  EXPECT_TRUE(err.contains(QStringLiteral("tolvane: no installed font can show"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QLatin1String(JapaneseFontPackage))) << err.toStdString();
}

// A folder named on the command line that does not exist is said so at start, on standard error
// (and in a message box, which the program then waits on).
TEST(TolvaneStart, NamesAFolderArgumentThatDoesNotExist) {
  testing_support::TempFolder folder;
  const std::string missing = folder.File("uoam");
  const QString line =
      QString::fromStdString("tolvane: \"" + missing + "\": no such folder, so no map can be found there\n");
  const QString err =
      testing_support::StandardErrorAtStart(QStringLiteral(TOLVANE_PATH), {QString::fromStdString(missing)}, line);
  EXPECT_TRUE(err.contains(line)) << err.toStdString();
}

}  // namespace
