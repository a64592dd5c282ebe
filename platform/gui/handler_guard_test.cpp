#include "platform/gui/handler_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "platform/gui/error_texts.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/test_support/temp_folder.h"

namespace {

using namespace testing_support;

struct TShownBoxes {
  std::vector<TErrorBox> boxes;
  TShowErrorBox Show() {
    return [this](const std::string& title, const std::string& text) { boxes.push_back({title, text}); };
  }
};

TEST(HandlerGuard, AHandlerThatReturnsShowsNothingAndAsksForNoFile) {
  TShownBoxes shown;
  const THandlerGuard guard(shown.Show());
  int ran = 0, asked = 0;
  EXPECT_TRUE(guard.Run([&] { ++ran; }, [&] { return ++asked, std::string("MAP0-X1.BMP"); }));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(shown.boxes.empty());
}

// Whatever escapes a handler ends in one box, titled with the program's name, with the text
// that ErrorBoxText gives for the message and the file the window's logic was at.
TEST(HandlerGuard, EveryKindOfErrorEndsInOneBoxWithTheProgramsNameAndTheMessage) {
  TempFolder folder;
  // A bitmap cut short: its first bytes are a BMP file's.
  const std::string cut = folder.File("sea.bmp");
  Bytes start(2000);
  start[0] = 'B';
  start[1] = 'M';
  WriteBytes(cut, start);
  // Appended one by one: GCC 12 warns wrongly about some chains of + on temporary strings.
  std::string cutText = kReadError;
  cutText += "\n\"";
  cutText += cut;
  cutText += "\": the file ends after 2000 bytes";
  struct TCase {
    const char* name;
    std::function<void()> handler;
    std::string file;
    std::string text;
  };
  const TCase cases[] = {
      {"a stream error with the file", [] { throw EReadError(kReadError); }, cut, cutText},
      {"a stream error without a file", [] { throw EReadError(kReadError); }, "", kReadError},
      {"no memory", [] { throw std::bad_alloc(); }, "", kOutOfMemory},
      {"a standard error", [] { throw std::runtime_error("TBigBitmap.SetBitmaps: Negative Width"); }, "",
       "TBigBitmap.SetBitmaps: Negative Width"},
      {"something that is no std::exception", [] { throw 42; }, "", "Unknown error"},
  };
  for (const TCase& c : cases) {
    TShownBoxes shown;
    const THandlerGuard guard(shown.Show());
    EXPECT_FALSE(guard.Run(c.handler, [&] { return c.file; })) << c.name;
    ASSERT_EQ(shown.boxes.size(), 1u) << c.name;
    EXPECT_EQ(shown.boxes[0].Title, ErrorBoxTitle()) << c.name;
    EXPECT_EQ(shown.boxes[0].Text, c.text) << c.name;
  }
  EXPECT_EQ(ErrorBoxTitle(), "platform_tests");
}

// A box that cannot be shown (its own text wants memory that is not there) leaves the guard
// all the same: nothing escapes into the toolkit.
TEST(HandlerGuard, NothingEscapesEvenWhenTheBoxFails) {
  const THandlerGuard guard([](const std::string&, const std::string&) { throw std::bad_alloc(); });
  bool returned = true;
  EXPECT_NO_THROW(returned = guard.Run([] { throw EOutOfMemory(kOutOfMemory); }));
  EXPECT_FALSE(returned);
  const THandlerGuard noBox{TShowErrorBox{}};
  EXPECT_FALSE(noBox.Run([] { throw 1; }));
}

TEST(ErrorBoxTitle, IsTheProgramFilesNameWithoutFolderAndExtension) {
  struct TCase {
    std::string file, name;
  };
  const TCase cases[] = {
      {"/usr/bin/tolvane", "tolvane"},
      {"tolvane", "tolvane"},
      {"/opt/v1.2/brevik", "brevik"},
      {"/opt/tolvane.exe", "tolvane"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(ProgramNameOf(c.file), c.name) << c.file;
  if (IsPathDelimiter('\\')) {
    EXPECT_EQ(ProgramNameOf("C:\\UOAM\\tolvane.exe"), "tolvane");
  }
}

}  // namespace
