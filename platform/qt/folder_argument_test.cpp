// The windows' command line, read as the system gives it before the window system starts, and a
// folder argument that names nothing said so in a message box in the windows' language.

#include "platform/qt/folder_argument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

namespace {

using testing_support::TUiLanguageScope;

const TFolderArgumentWords kWords{"the folder of the maps", "so no map can be found there", "マップは見つかりません。"};

// Reads a command line given as argv holds it.
std::optional<std::string> Read(std::vector<std::string> arguments, int& exitCode) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return ReadFolderArgument(static_cast<int>(arguments.size()), argv.data(), "tolvane", "Lightens a grid.", kWords,
                            exitCode);
}

TEST(ReadFolderArgument, TakesTheFolderAsTheSystemGivesItAndSetsTheLanguage) {
  const TUiLanguageScope restore(UiLanguage());
  struct TCase {
    std::vector<std::string> arguments;
    std::optional<std::string> folder;
    int exitCode;
    std::optional<TUiLanguage> language;  // chosen by --lang
  } const cases[] = {
      // A name that is no UTF-8 (Latin-1 "café") stays the bytes it was given.
      {{"tolvane", "/tmp/caf\xE9"}, "/tmp/caf\xE9", 0, std::nullopt},
      {{"tolvane", "--lang", "en", "/tmp/マップ"}, "/tmp/マップ", 0, TUiLanguage::English},
      {{"tolvane", "--lang=ja"}, "", 0, TUiLanguage::Japanese},
      {{"tolvane", "--lang", "en", "one", "two"}, std::nullopt, 2, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const TUiLanguage before = c.language == TUiLanguage::English ? TUiLanguage::Japanese : TUiLanguage::English;
    SetUiLanguage(before);
    int exitCode = -1;
    EXPECT_EQ(Read(c.arguments, exitCode), c.folder);
    EXPECT_EQ(exitCode, c.exitCode);
    if (c.language) {
      EXPECT_EQ(UiLanguage(), *c.language);
    }
    if (!c.folder) {
      EXPECT_EQ(UiLanguage(), before);  // a refused command line chooses nothing
    }
  }
}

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
  const TUiLanguageScope english(TUiLanguage::English);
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

// The Japanese windows' box speaks Japanese.
TEST(ReportMissingFolder, TheJapaneseWindowsBoxIsJapanese) {
  const TUiLanguageScope japanese(TUiLanguage::Japanese);
  testing_support::TempFolder folder;
  const std::string uoam = folder.File("uoam");
  const TShownBox missing = BoxesOf([&] { ReportMissingFolder(uoam, kWords); });
  EXPECT_EQ(missing.count, 1);
  EXPECT_EQ(missing.text.toStdString(), "\"" + uoam + "\" というフォルダはありません。マップは見つかりません。");
}

}  // namespace
