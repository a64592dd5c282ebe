// Safe replacement: a writer's own temporary file, modes and links kept, second names by hard
// link or copy, and the names of leftovers.

#include "platform/streams/replacement_file.h"

#include <gtest/gtest.h>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/stream.h"
#include "platform/streams/temp_names.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

void WriteNew(TStream& out) { out.WriteBuffer(kNew.data(), static_cast<std::int64_t>(kNew.size())); }

// Both ways of making the temporary file: without a name, and under a unique ".tmp" name as
// on file systems that cannot make a nameless one.
class BothTempFileKinds : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetUnnamedTempFilesAllowed(GetParam()); }
  void TearDown() override { SetUnnamedTempFilesAllowed(true); }
};

std::string KindName(const testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "UniqueName"; }

}  // namespace

TEST_P(BothTempFileKinds, TheNewFileIsInvisibleOrUniquelyNamedWhileWrittenAndNothingStays) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  std::vector<std::string> whileWriting;
  SaveFileAtomically(target, [&](TStream& out) {
    WriteNew(out);
    whileWriting = ListFolder(folder.Path());
  });
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
  if (GetParam()) {
    EXPECT_EQ(whileWriting, std::vector<std::string>{"MAP0-X1.BMP"});
  } else {
    ASSERT_EQ(whileWriting.size(), 2u);
    EXPECT_TRUE(IsTempNameOf(whileWriting[1], "MAP0-X1.BMP")) << whileWriting[1];
    EXPECT_NE(whileWriting[1], "MAP0-X1.BMP.tmp");
  }
}

// Two writers of one target at once (one inside the other): each has a file of its own, both
// complete, the last to finish wins, and nothing else stays.
TEST_P(BothTempFileKinds, TwoWritersOfOneTargetNeverShareATemporaryFile) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  SaveFileAtomically(target, [&](TStream& out) {
    out.WriteBuffer("outer", 5);
    SaveFileAtomically(target, WriteNew);
    EXPECT_EQ(ReadBytes(target), kNew);
  });
  EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'u', 't', 'e', 'r'}));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST_P(BothTempFileKinds, CommitIfAbsentKeepsAnExistingFile) {
  TempFolder folder;
  const std::string name = folder.File("MAP0-X1.OLD");
  {
    TReplacementFile file(name);
    WriteNew(file.Stream());
    EXPECT_TRUE(file.CommitIfAbsent());
  }
  {
    TReplacementFile file(name);
    file.Stream().WriteBuffer("x", 1);
    EXPECT_FALSE(file.CommitIfAbsent());
  }
  EXPECT_EQ(ReadBytes(name), kNew);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.OLD"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, BothTempFileKinds, testing::Bool(), KindName);

// ---------------------------------------------------------------- second names

TEST(KeepUnderSecondName, HardLinkWithoutReplacingUnlessAsked) {
  TempFolder folder;
  const std::string map = folder.File("MAP0-X1.BMP"), second = folder.File("MAP0-X1.OLD");
  WriteBytes(map, kOld);
  EXPECT_TRUE(KeepUnderSecondName(map, second, false));
  EXPECT_EQ(ReadBytes(second), kOld);

  WriteBytes(folder.File("other"), kNew);
  EXPECT_FALSE(KeepUnderSecondName(folder.File("other"), second, false));
  EXPECT_EQ(ReadBytes(second), kOld);
  EXPECT_TRUE(KeepUnderSecondName(folder.File("other"), second, true));
  EXPECT_EQ(ReadBytes(second), kNew);
  EXPECT_EQ(ReadBytes(map), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD", "other"}));
  // A second name of the same file, not a copy: a change under one name shows under the other.
  TFileStream(folder.File("other"), fmOpenWrite).WriteBuffer("N", 1);
  EXPECT_EQ(ReadBytes(second), (Bytes{'N', 'e', 'w', '!'}));

  EXPECT_THROW(KeepUnderSecondName(folder.File("missing"), folder.File("x"), false), EInOutError);
}

// ---------------------------------------------------------------- temporary names

TEST(TempNames, UniqueAndFixedNamesOfAFileAndNothingElse) {
  const std::string unique = UniqueTempName("/maps/MAP0-X1.BMP");
  EXPECT_EQ(unique.size(), std::string("/maps/MAP0-X1.BMP.abcdef.tmp").size());
  EXPECT_NE(unique, UniqueTempName("/maps/MAP0-X1.BMP"));
  EXPECT_TRUE(IsTempNameOf(unique.substr(6), "MAP0-X1.BMP"));
  struct Case {
    const char* entry;
    bool isTemp;
  };
  for (const Case& c :
       {Case{"MAP0-X1.BMP.tmp", true}, Case{"MAP0-X1.BMP.A1b2C3.tmp", true}, Case{"MAP0-X1.BMP", false},
        Case{"MAP0-X1.BMP.A1b2C.tmp", false}, Case{"MAP0-X1.BMP.A1b2C3D.tmp", false},
        Case{"MAP0-X1.BMP.A1-2C3.tmp", false}, Case{"MAP0-X1.BMPA1b2C3.tmp", false},
        Case{"MAP0-X1.BMP.A1b2C3.tmpx", false}, Case{"XMAP0-X1.BMP.tmp", false}, Case{"MAP0-X1.OLD.tmp", false}}) {
    EXPECT_EQ(IsTempNameOf(c.entry, "MAP0-X1.BMP"), c.isTemp) << c.entry;
  }
}

// The old file of a replace cut short by a death (Windows keeps it under a name of its own
// until the new file has the target's name): the next run that holds the folder puts it back
// where the target's name is empty, and removes it where the new file has the name.
TEST(TempNames, ReplacedFilesComeBackWhereTheirNameIsEmptyAndGoWhereItIsNot) {
  const std::string replaced = UniqueReplacedName("MAP0-X1.BMP");
  EXPECT_TRUE(IsReplacedNameOf(replaced, "MAP0-X1.BMP")) << replaced;
  EXPECT_TRUE(IsTempNameOf(replaced, "MAP0-X1.BMP")) << replaced;
  EXPECT_FALSE(IsReplacedNameOf("MAP0-X1.BMP.A1b2C3.tmp", "MAP0-X1.BMP"));
  EXPECT_FALSE(IsReplacedNameOf("MAP0-X1.BMP.replaced.tmp", "MAP0-X1.BMP"));
  struct Case {
    const char* name;
    bool targetThere;
    std::vector<std::string> after;
  };
  for (const Case& c : {Case{"the target's name empty", false, {"MAP0-X1.BMP"}},
                        Case{"the new file in place", true, {"MAP0-X1.BMP"}}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string target = folder.File("MAP0-X1.BMP");
    WriteBytes(UniqueReplacedName(target), kOld);
    if (c.targetThere) WriteBytes(target, kNew);
    {
      const TFolderLock lock(folder.Path());
      RemoveLeftoverTempFiles(lock, {target});
    }
    EXPECT_EQ(ListFolder(folder.Path()), c.after);
    EXPECT_EQ(ReadBytes(target), c.targetThere ? kNew : kOld);
  }
}
