#include "platform/gui/error_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/os/exceptions.h"
#include "platform/test_support/temp_folder.h"

namespace {

using namespace testing_support;

// The parts one after the other. (GCC 12 warns wrongly about some chains of + on temporary
// strings when it inlines them into a test body.)
std::string Text(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

TEST(ErrorBoxText, TheMessageFirstThenTheFileAndTheReasonUnlessTheMessageNamesTheFile) {
  TempFolder folder;
  // A bitmap cut short: its first bytes are a BMP file's.
  const std::string cut = folder.File("MAP2097782-4.BMP");
  Bytes start(2000);
  start[0] = 'B';
  start[1] = 'M';
  WriteBytes(cut, start);
  const std::string notes = folder.File("MAP3687478-1.BMP");
  WriteBytes(notes, Bytes{'m', 'a', 'p', 's', '\n'});
  const std::string png = folder.File("MAP0-X1.BMP");
  WriteBytes(png, Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  const std::string missing = folder.File("gone.bmp");
  const std::string opened = Text({"Cannot open file \"", missing, "\". No such file or directory"});
  struct TCase {
    std::string message, file, text;
  };
  const TCase cases[] = {
      {kReadError, cut, Text({kReadError, "\n\"", cut, "\": the file ends after 2000 bytes"})},
      // A message that tells its own reason gets the file alone.
      {"LoadDIBFromStream: File type is invalid", cut,
       Text({"LoadDIBFromStream: File type is invalid\n\"", cut, "\""})},
      // A message that names its file says everything.
      {opened, missing, opened},
      // Where the file has gone, there is no end to tell.
      {kReadError, missing, Text({kReadError, "\n\"", missing, "\""})},
      {"Out of memory", "", "Out of memory"},
      // A file that is no bitmap at all is named for what it is, after the reader's own message.
      {"LoadDIBFromStream: File type is invalid", notes,
       Text({"LoadDIBFromStream: File type is invalid\n\"", notes, "\" is not a BMP file but text"})},
      {kReadError, notes, Text({kReadError, "\n\"", notes, "\" is not a BMP file but text"})},
      {"LoadDIBFromStream: File type is invalid", png,
       Text({"LoadDIBFromStream: File type is invalid\n\"", png, "\" is not a BMP file but a PNG picture"})},
      // Writing says nothing of what the file held.
      {kWriteError, png, Text({kWriteError, "\n\"", png, "\""})},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorBoxText(c.message, c.file), c.text) << c.message;
}

TEST(MissingFolderText, NamesAFolderThatIsNotThereAndNothingElse) {
  const TFolderArgumentWords words{"the folder of the maps", "so no map can be found there",
                                   "マップは見つかりません。"};
  TempFolder folder;
  WriteBytes(folder.File("MAP0-X1.BMP"), Bytes(3));
  EXPECT_EQ(MissingFolderText("", words), "");
  EXPECT_EQ(MissingFolderText(folder.Path(), words), "");
  EXPECT_EQ(MissingFolderText(folder.File("MAP0-X1.BMP"), words), "");  // a file stands for its folder
  const std::string missing = folder.File("uoam");
  EXPECT_EQ(MissingFolderText(missing, words),
            Text({"\"", missing, "\": no such folder, so no map can be found there"}));
  // In the language of the windows, for their message box.
  EXPECT_EQ(MissingFolderText(missing, words, TUiLanguage::English), MissingFolderText(missing, words));
  EXPECT_EQ(MissingFolderText(missing, words, TUiLanguage::Japanese),
            Text({"\"", missing, "\" というフォルダはありません。マップは見つかりません。"}));
  EXPECT_EQ(MissingFolderText(folder.Path(), words, TUiLanguage::Japanese), "");
}

}  // namespace
