// tolvane at start: where no font can show its window's Japanese texts, and on a folder that is not there.

#include <gtest/gtest.h>

#include "platform/qt/font_check.h"
#include "platform/qt/test_support/fontless_run.h"
#include "platform/test_support/temp_folder.h"
#include "version.h"

namespace {

// The Japanese window, whatever the language of the environment the tests run in.
TEST(TolvaneStart, NamesTheFontPackageWhenNoFontCanShowTheTexts) {
  const QStringList japanese{QStringLiteral("--lang"), QStringLiteral("ja")};
  const QString err = testing_support::StandardErrorWithoutFonts(QStringLiteral(TOLVANE_PATH), japanese,
                                                                 QLatin1String(kJapaneseFontPackage));
  EXPECT_TRUE(err.contains(QStringLiteral("tolvane: no installed font can show"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QLatin1String(kJapaneseFontPackage))) << err.toStdString();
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

// Help and version need no window system: over ssh, with no display, they print their text
// and end with status 0; a wrong command line ends with 2.
TEST(TolvaneStart, AnswersHelpAndVersionWithoutADisplay) {
  const struct {
    QStringList arguments;
    int exitCode;
    QString out, err;  // how each begins
  } cases[] = {
      {{QStringLiteral("--help")}, 0, QStringLiteral("Usage: tolvane [--lang ja|en] [FOLDER]\n"), {}},
      {{QStringLiteral("-h")}, 0, QStringLiteral("Usage: tolvane [--lang ja|en] [FOLDER]\n"), {}},
      {{QStringLiteral("--version")}, 0, QStringLiteral("tolvane " VARKEL_VERSION "\n"), {}},
      {{QStringLiteral("--lang"), QStringLiteral("fr")},
       2,
       {},
       QStringLiteral("tolvane: --lang: 'fr' is not a language")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const testing_support::TRunWithoutDisplay run =
        testing_support::RunWithoutDisplay(QStringLiteral(TOLVANE_PATH), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
    if (c.exitCode == 0) {
      EXPECT_EQ(run.err, QString());
    }
  }
}

// A folder whose name is no UTF-8 (a Latin-1 "café") reaches the program as the bytes it was
// given, as the command-line tools take it: here one that is not there, named so on standard
// error with the very bytes.
TEST(TolvaneStart, TakesAFolderNameThatIsNoUtf8AsItsBytes) {
  testing_support::TempFolder folder;
  const QByteArray line = QByteArray("tolvane: \"") + QByteArray::fromStdString(folder.Path()) +
                          "/caf\xE9\": no such folder, so no map can be found there\n";
  const QByteArray err = testing_support::StandardErrorWithName(QStringLiteral(TOLVANE_PATH),
                                                                {QStringLiteral("--lang"), QStringLiteral("en")},
                                                                QString::fromStdString(folder.Path()), "caf\xE9", line);
  EXPECT_TRUE(err.contains(line)) << err.toStdString();
}

}  // namespace
