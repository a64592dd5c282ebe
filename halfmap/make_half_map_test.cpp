#include "halfmap/make_half_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "halfmap/force_break.h"
#include "halfmap/half_map_geometry.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/recording_progress.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/test_support/file_size_limit.h"
#include "platform/test_support/system_traits.h"
#include "platform/test_support/temp_folder.h"

namespace {

using halfmap_testing::Bytes;
using halfmap_testing::GetU32;
using halfmap_testing::MakeMapBytes;
using halfmap_testing::PutU32;
using halfmap_testing::SourcePixel;
using halfmap_testing::TRecordingProgress;
using testing_support::ListFolder;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

const std::string kSource = "MAP29361206-NS1.BMP";
const std::string kTarget = "MAP29361206-NS2.BMP";
const std::string kTemp = "MAP29361206-NS2.BMP.tmp";
const Bytes kOldTarget = {'o', 'l', 'd', ' ', 'm', 'a', 'p'};

void NoBreak() {}

// Runs the regeneration of the no-statics map and returns the EForceBreak text ("" when none).
std::string Regenerate(const TempFolder& folder, TRecordingProgress& progress, const TBreakCheck& check = NoBreak) {
  try {
    MakeHalfMap(folder.Path(), "NS", progress, check);
    return "";
  } catch (const EForceBreak& e) {
    return e.Message();
  }
}

std::string Regenerate(const TempFolder& folder) {
  TRecordingProgress progress;
  return Regenerate(folder, progress);
}

// Checks a target against what the source's odd rows and even pixels must give.
void ExpectHalfOf(const Bytes& target, const Bytes& source, std::int64_t width, std::int64_t height) {
  const std::int64_t w2 = width / 2, h2 = height / 2, r2 = (w2 + 3) / 4 * 4;
  ASSERT_EQ(static_cast<std::int64_t>(target.size()), 1078 + r2 * h2);
  EXPECT_EQ(GetU32(target, 2), target.size());
  EXPECT_EQ(GetU32(target, 18), static_cast<std::uint32_t>(w2));
  EXPECT_EQ(GetU32(target, 22), static_cast<std::uint32_t>(h2));
  // Every other header byte and the palette as in the source.
  for (std::size_t i = 0; i < 1078; ++i) {
    if ((i >= 2 && i < 6) || (i >= 18 && i < 26)) continue;
    ASSERT_EQ(target[i], source[i]) << "header byte " << i;
  }
  for (std::int64_t j = 0; j < h2; ++j) {
    const std::uint8_t* row = target.data() + 1078 + j * r2;
    for (std::int64_t i = 0; i < w2; ++i) ASSERT_EQ(row[i], SourcePixel(2 * i, 2 * j + 1)) << j << "," << i;
    for (std::int64_t i = w2; i < r2; ++i) ASSERT_EQ(row[i], 0) << "padding of row " << j;
  }
}

TEST(MakeHalfMap, TwelveByFiveSourceGivesTheExactSixByTwoMap) {
  TempFolder folder;
  const Bytes source = MakeMapBytes(12, 5);
  WriteBytes(folder.File(kSource), source);

  TRecordingProgress progress;
  ASSERT_EQ(Regenerate(folder, progress), "");

  Bytes expected(source.begin(), source.begin() + 1078);
  PutU32(expected, 2, 1094);
  PutU32(expected, 18, 6);
  PutU32(expected, 22, 2);
  for (int storedRow : {1, 3}) {
    for (int x : {0, 2, 4, 6, 8, 10}) expected.push_back(source[1078 + storedRow * 12 + x]);
    expected.insert(expected.end(), {0, 0});
  }
  EXPECT_EQ(ReadBytes(folder.File(kTarget)), expected);
  EXPECT_EQ(GetU32(expected, 34), halfmap_testing::kSizeImageMarker);
  EXPECT_EQ(GetU32(expected, 10), halfmap_testing::kOffBitsMarker);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<int, int>>{{0, 1}}));
  // The last source row of an odd height makes no target row: the position stays at the maximum.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST(MakeHalfMap, FullSizeMapGivesTheHalfSizeMapWithoutPadding) {
  TempFolder folder;
  const Bytes source = MakeMapBytes(7168, 4096);
  ASSERT_EQ(source.size(), 29361206u);
  WriteBytes(folder.File(kSource), source);

  TRecordingProgress progress;
  int checks = 0;
  ASSERT_EQ(Regenerate(folder, progress, [&] { ++checks; }), "");

  const Bytes target = ReadBytes(folder.File(kTarget));
  EXPECT_EQ(target.size(), 7341110u);
  ExpectHalfOf(target, source, 7168, 4096);
  EXPECT_EQ(checks, 1 + 4096);
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<int, int>>{{0, 2047}}));
  ASSERT_EQ(progress.positions.size(), 4096u);
  for (std::size_t r = 0; r < progress.positions.size(); ++r) ASSERT_EQ(progress.positions[r], int(r / 2));
}

TEST(MakeHalfMap, OddAndEvenSizesKeepOddRowsAndEvenPixels) {
  struct Case {
    std::int32_t width, height;
    bool padded;
  };
  const Case cases[] = {{2, 2, false}, {3, 3, false}, {5, 7, false}, {7, 2, false}, {362, 9, false},
                        {4, 6, false}, {3, 3, true},  {5, 7, true},  {7, 4, true},  {362, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.padded ? " padded" : ""));
    TempFolder folder;
    const Bytes source = MakeMapBytes(c.width, c.height, c.padded);
    WriteBytes(folder.File(kSource), source);
    TRecordingProgress progress;
    ASSERT_EQ(Regenerate(folder, progress), "");
    ExpectHalfOf(ReadBytes(folder.File(kTarget)), source, c.width, c.height);
    EXPECT_EQ(progress.ranges.at(0).second, c.height / 2 - 1);
    EXPECT_EQ(progress.positions.back(), c.height / 2 - 1);
  }
}

// The leftover of an earlier broken run is removed by the run that holds the folder (the
// window's or brevik-cli's), not by the regeneration, which touches no file it did not make.
TEST(MakeHalfMap, ExistingTargetIsReplacedAndAnotherWritersTemporaryFileIsLeftAlone) {
  TempFolder folder;
  const Bytes source = MakeMapBytes(12, 5);
  WriteBytes(folder.File(kSource), source);
  WriteBytes(folder.File(kTarget), kOldTarget);
  WriteBytes(folder.File(kTemp), {1, 2, 3});

  ASSERT_EQ(Regenerate(folder), "");
  ExpectHalfOf(ReadBytes(folder.File(kTarget)), source, 12, 5);
  EXPECT_EQ(ReadBytes(folder.File(kTemp)), (Bytes{1, 2, 3}));
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget, kTemp}));
}

TEST(MakeHalfMap, BreakLeavesTheOldTargetOrNoTargetAndNoTemporaryFile) {
  // The break check is called once before the headers and once before each of the 5 rows.
  for (bool targetExists : {true, false}) {
    for (int breakAtCall : {1, 2, 4, 6}) {
      SCOPED_TRACE(testing::Message() << "target " << targetExists << ", break at call " << breakAtCall);
      TempFolder folder;
      WriteBytes(folder.File(kSource), MakeMapBytes(12, 5));
      if (targetExists) WriteBytes(folder.File(kTarget), kOldTarget);
      int calls = 0;
      TRecordingProgress progress;
      EXPECT_EQ(Regenerate(folder, progress,
                           [&] {
                             if (++calls == breakAtCall) throw EForceBreak(kBreakText);
                           }),
                kBreakText);
      EXPECT_EQ(calls, breakAtCall);
      if (targetExists) {
        EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
        EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
      } else {
        EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource}));
      }
    }
  }
}

TEST(MakeHalfMap, OtherErrorsOfTheBreakCheckPassThroughAndLeaveNoTemporaryFile) {
  TempFolder folder;
  WriteBytes(folder.File(kSource), MakeMapBytes(12, 5));
  WriteBytes(folder.File(kTarget), kOldTarget);
  int calls = 0;
  TRecordingProgress progress;
  EXPECT_THROW(MakeHalfMap(folder.Path(), "NS", progress,
                           [&] {
                             if (++calls == 3) throw std::runtime_error("x");
                           }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
}

TEST(MakeHalfMap, ShortSourceEndsWithReadFileErrorAndKeepsTheOldTarget) {
  const Bytes full = MakeMapBytes(12, 5);  // rows at 1078, 1090, 1102, 1114, 1126; ends at 1138
  struct Case {
    std::size_t size;
    std::vector<int> positions;  // progress positions set before the failure
  };
  const Case cases[] = {
      {0, {}},
      {53, {}},
      {1077, {}},  // headers or palette cut
      {1078, {}},
      {1101, {}},            // not even the first kept row
      {1102, {0, 0, 1, 1}},  // second kept row missing
      {1125, {0, 0, 1, 1}},  // second kept row cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TempFolder folder;
    WriteBytes(folder.File(kSource), Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.size)));
    WriteBytes(folder.File(kTarget), kOldTarget);
    TRecordingProgress progress;
    EXPECT_EQ(Regenerate(folder, progress), kReadFileError);
    EXPECT_EQ(progress.positions, c.positions);
    EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
  }
}

TEST(MakeHalfMap, MissingSourceIsAFileOpenError) {
  TempFolder folder;
  WriteBytes(folder.File(kTarget), kOldTarget);
  int checks = 0;
  TRecordingProgress progress;
  EXPECT_EQ(Regenerate(folder, progress, [&] { ++checks; }), kFileOpenError);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kTarget}));
}

TEST(MakeHalfMap, SourcesOutsideTheLimitsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::size_t offset;  // header field to change
    std::uint32_t value;
    const char* text;
  };
  const Case cases[] = {
      {14, 12, kBadInfoHeader},
      {14, 124, kBadInfoHeader},
      {18, std::uint32_t(-12), kNegativeSize},
      {22, std::uint32_t(-5), kNegativeSize},
      {18, 1, kTooSmall},
      {22, 1, kTooSmall},
      {18, 0, kTooSmall},
      {22, 0, kTooSmall},
      {18, 0x7FFFFFFF, kTooLarge},
      {18, 70000, kTooLarge},  // 70000 * 70000 overflows 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << c.value);
    TempFolder folder;
    Bytes source = MakeMapBytes(12, 5);
    PutU32(source, c.offset, c.value);
    if (c.value == 70000) PutU32(source, 22, 70000);
    WriteBytes(folder.File(kSource), source);
    TRecordingProgress progress;
    EXPECT_EQ(Regenerate(folder, progress), c.text);
    EXPECT_TRUE(progress.ranges.empty());
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource}));
  }
}

TEST(MakeHalfMap, TargetThatCannotBeReplacedIsARenameErrorAndLeavesNoTemporaryFile) {
  TempFolder folder;
  WriteBytes(folder.File(kSource), MakeMapBytes(12, 5));
  std::filesystem::create_directory(folder.File(kTarget));
  WriteBytes(folder.File(kTarget) + "/inside", {1});
  EXPECT_EQ(Regenerate(folder), kRenameFileError);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
  EXPECT_EQ(ListFolder(folder.File(kTarget)), std::vector<std::string>{"inside"});
}

TEST(MakeHalfMap, ShortWriteIsAWriteFileErrorAndKeepsTheOldTarget) {
  TempFolder folder;
  WriteBytes(folder.File(kSource), MakeMapBytes(12, 5));
  WriteBytes(folder.File(kTarget), kOldTarget);
  // A file size limit makes the write of the second target row come up short.
  testing_support::TFileSizeLimit limit(1078 + 8 + 4);
  if (!limit.InForce()) GTEST_SKIP() << limit.Reason();
  const std::string text = Regenerate(folder);
  limit.Lift();
  EXPECT_EQ(text, kWriteFileError);
  EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
}

}  // namespace

namespace {

// The detail of the EForceBreak that ends the regeneration ("" when none).
std::string FailureDetail(const TempFolder& folder) {
  TRecordingProgress progress;
  try {
    MakeHalfMap(folder.Path(), "NS", progress, NoBreak);
  } catch (const EForceBreak& e) {
    return e.Message() + " | " + e.Detail();
  }
  return "";
}

}  // namespace

// The window shows the message alone; the command line adds the detail: the file and the reason.
TEST(MakeHalfMap, EveryFailureCarriesItsFileAndReasonAsItsDetail) {
  TempFolder missing;
  EXPECT_EQ(FailureDetail(missing), "file open error | Cannot open file \"" + missing.File(kSource) + "\". " +
                                        testing_support::MissingFileReason());

  TempFolder cut;
  Bytes source = MakeMapBytes(12, 5);
  source.resize(1100);
  WriteBytes(cut.File(kSource), source);
  EXPECT_EQ(FailureDetail(cut),
            "read file error | Cannot read \"" + cut.File(kSource) + "\". The file ends after 1100 bytes.");

  TempFolder tiny;
  source = MakeMapBytes(12, 5);
  PutU32(source, 18, 1);
  WriteBytes(tiny.File(kSource), source);
  EXPECT_EQ(FailureDetail(tiny), std::string(kTooSmall) + " | \"" + tiny.File(kSource) + "\"");

  TempFolder limited;
  WriteBytes(limited.File(kSource), MakeMapBytes(12, 5));
  testing_support::TFileSizeLimit limit(1078 + 8 + 4);
  if (!limit.InForce()) return;  // no size limit on this system: the other failures above tell
  const std::string detail = FailureDetail(limited);
  limit.Lift();
  EXPECT_EQ(detail, "write file error | Cannot write \"" + limited.File(kTarget) + "\". File too large");
}

// A source that is no bitmap at all keeps the text of the failure it meets, and its detail
// names the file for what it is.
TEST(MakeHalfMap, ASourceThatIsNoBitmapIsNamedForWhatItIs) {
  struct TCase {
    Bytes source;
    std::string text, words;
  };
  Bytes png(4000, 0);
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(signature.begin(), signature.end(), png.begin());
  const std::string notes = "the maps are in another folder\n";
  const TCase cases[] = {
      {Bytes(notes.begin(), notes.end()), kReadFileError, "is not a BMP file but text"},
      {png, kBadInfoHeader, "is not a BMP file but a PNG picture"},
      {Bytes(2000, 0x7F), kBadInfoHeader, "is not a BMP file (it does not begin with \"BM\")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.words);
    TempFolder folder;
    WriteBytes(folder.File(kSource), c.source);
    EXPECT_EQ(FailureDetail(folder), c.text + " | \"" + folder.File(kSource) + "\" " + c.words);
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource}));
  }
}

TEST(MakeHalfMap, TellsItsListenerWhichMapItWroteAndWhetherOneStoodThere) {
  struct TRecorder : THalfMapListener {
    std::vector<std::string> written;
    void HalfMapWritten(const std::string& target, bool replaced) override {
      written.push_back(target + (replaced ? " replaced" : " new"));
    }
  } recorder;
  TempFolder folder;
  WriteBytes(folder.File(kSource), MakeMapBytes(12, 5));
  TRecordingProgress progress;
  MakeHalfMap(folder.Path(), "NS", progress, NoBreak, &recorder);
  MakeHalfMap(folder.Path(), "NS", progress, NoBreak, &recorder);
  EXPECT_EQ(recorder.written,
            (std::vector<std::string>{folder.File(kTarget) + " new", folder.File(kTarget) + " replaced"}));
}
