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
  const std::string cut = folder.File("MAP2097782-4.BMP");
  WriteBytes(cut, Bytes(2000));
  const std::string missing = folder.File("gone.bmp");
  const std::string opened = Text({"Cannot open file \"", missing, "\". No such file or directory"});
  struct TCase {
    std::string message, file, text;
  };
  const TCase cases[] = {
      {SReadError, cut, Text({SReadError, "\n\"", cut, "\": the file ends after 2000 bytes"})},
      // A message that tells its own reason gets the file alone.
      {"LoadDIBFromStream: File type is invalid", cut,
       Text({"LoadDIBFromStream: File type is invalid\n\"", cut, "\""})},
      // A message that names its file says everything.
      {opened, missing, opened},
      // Where the file has gone, there is no end to tell.
      {SReadError, missing, Text({SReadError, "\n\"", missing, "\""})},
      {"Out of memory", "", "Out of memory"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorBoxText(c.message, c.file), c.text) << c.message;
}

TEST(MissingFolderText, NamesAFolderThatIsNotThereAndNothingElse) {
  const TFolderArgumentWords words{"the folder of the maps", "so no map can be found there"};
  TempFolder folder;
  WriteBytes(folder.File("MAP0-X1.BMP"), Bytes(3));
  EXPECT_EQ(MissingFolderText("", words), "");
  EXPECT_EQ(MissingFolderText(folder.Path(), words), "");
  EXPECT_EQ(MissingFolderText(folder.File("MAP0-X1.BMP"), words), "");  // a file stands for its folder
  const std::string missing = folder.File("uoam");
  EXPECT_EQ(MissingFolderText(missing, words),
            Text({"\"", missing, "\": no such folder, so no map can be found there"}));
}

}  // namespace
